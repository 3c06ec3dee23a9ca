#include "WebEnginePage.h"

#include <QWebEngineNewWindowRequest>

namespace ordalo::web {

WebEnginePage::WebEnginePage(QWebEngineProfile* profile, QObject* parent)
    : QWebEnginePage(profile, parent)
{
    connect(this, &QWebEnginePage::newWindowRequested, this, &WebEnginePage::answerNewWindow, Qt::DirectConnection);
}

void WebEnginePage::setQuestions(NavigationQuestion mayNavigate, NewWindowQuestion newWindow)
{
    m_mayNavigate = std::move(mayNavigate);
    m_newWindow = std::move(newWindow);
}

// Each question is copied before it is asked, so that its answer may give
// the page new questions.

bool WebEnginePage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    const NavigationQuestion ask = m_mayNavigate;
    return ask && ask(url, type, isMainFrame);
}

QWebEnginePage* WebEnginePage::createWindow(WebWindowType)
{
    return nullptr;
}

void WebEnginePage::answerNewWindow(QWebEngineNewWindowRequest& request)
{
    const NewWindowQuestion ask = m_newWindow;
    if (QWebEnginePage* page = ask ? ask(request.requestedUrl(), request.isUserInitiated()) : nullptr)
        request.openIn(page);
}

} // namespace ordalo::web
