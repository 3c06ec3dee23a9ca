#include "WebEnginePage.h"

namespace ordalo::web {

WebEnginePage::WebEnginePage(QWebEngineProfile* profile, QObject* parent, NavigationQuestion mayNavigate,
    NewWindowQuestion newWindow)
    : QWebEnginePage(profile, parent)
    , m_mayNavigate(std::move(mayNavigate))
    , m_newWindow(std::move(newWindow))
{
}

bool WebEnginePage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    return m_mayNavigate(url, type, isMainFrame);
}

QWebEnginePage* WebEnginePage::createWindow(WebWindowType)
{
    return m_newWindow();
}

} // namespace ordalo::web
