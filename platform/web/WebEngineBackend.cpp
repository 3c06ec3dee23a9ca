#include "WebEngineBackend.h"

#include "TWebBrowser.h"
#include "WebDocumentError.h"
#include "WebEnginePage.h"
#include "WebScripts.h"

#include "platform/system/HttpAddress.h"

#include <QApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <exception>
#include <memory>
#include <optional>

namespace ordalo::web {

namespace {

constexpr const char* kNoDocument = "창에 읽을 문서가 없습니다.";

bool IsWebAddress(const QUrl& url)
{
    return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

// What a page may open besides web pages: what the engine shows itself
// (blank pages, frames from data or blob addresses) and mail addresses,
// which go to the desktop's mail program. Any other scheme would be handed
// to whatever program of the desktop claims it; a local file is opened only
// as the page file the pane was asked for.
bool MayOpen(const QUrl& url)
{
    static const QStringList schemes = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("about"),
                                        QStringLiteral("data"), QStringLiteral("blob"),  QStringLiteral("mailto")};
    return schemes.contains(url.scheme());
}

} // namespace

template <typename Fn>
void WebEngineBackend::post(Fn fn)
{
    QMetaObject::invokeMethod(&m_context, std::move(fn), Qt::QueuedConnection);
}

WebEngineBackend::WebEngineBackend(QWebEngineProfile& profile)
    : m_profile(profile)
    , m_view(new QWebEngineView)
{
    usePage(newPage());
}

WebEngineBackend::~WebEngineBackend()
{
    delete m_view; // and its pages with it
}

void WebEngineBackend::attach(Events& events)
{
    m_events = &events;
}

QWidget* WebEngineBackend::widget()
{
    return m_view;
}

WebEnginePage* WebEngineBackend::newPage()
{
    return new WebEnginePage(&m_profile, m_view,
        [this](const QUrl& url, QWebEnginePage::NavigationType type, bool isMainFrame) {
            return mayNavigate(url, type, isMainFrame);
        },
        [this] { return openNewWindow(); });
}

void WebEngineBackend::usePage(WebEnginePage* page)
{
    if (m_page) {
        m_page->disconnect(&m_context);
        m_page->deleteLater();
    }
    m_page = page;
    // The page going out gives up the focus first: its widget, hidden with
    // the focus, would hand a key press to the parts of the page going out.
    QWidget* focus = QApplication::focusWidget();
    const bool focused = focus && m_view->isAncestorOf(focus);
    if (focused)
        focus->clearFocus();
    m_view->setPage(page);
    if (focused)
        m_view->setFocus();
    m_loading = false;
    QObject::connect(page, &QWebEnginePage::loadStarted, &m_context, [this] { m_loading = true; });
    QObject::connect(page, &QWebEnginePage::loadingChanged, &m_context, [this](const QWebEngineLoadingInfo& info) {
        switch (info.status()) {
        case QWebEngineLoadingInfo::LoadStartedStatus:
            m_loading = true;
            break;
        case QWebEngineLoadingInfo::LoadStoppedStatus:
            m_loading = false;
            break;
        case QWebEngineLoadingInfo::LoadSucceededStatus:
            m_loading = false;
            post([this] { m_events->navigateComplete(); });
            post([this] { m_events->documentComplete(); });
            break;
        case QWebEngineLoadingInfo::LoadFailedStatus:
            m_loading = false;
            post([this, reason = info.errorString().toStdString()] { m_events->navigateError(reason); });
            break;
        }
    });
    QObject::connect(page, &QWebEnginePage::titleChanged, &m_context, [this](const QString& title) {
        post([this, text = title.toStdString()] { m_events->titleChange(text); });
    });
    QObject::connect(page, &QWebEnginePage::windowCloseRequested, &m_context,
        [this] { post([this] { m_events->closeRequested(); }); });
}

bool WebEngineBackend::mayNavigate(const QUrl& url, int type, bool isMainFrame)
{
    const bool pageFile = isMainFrame && m_pageFile && url == *m_pageFile;
    if (!pageFile && !MayOpen(url))
        return false;
    if (type == QWebEnginePage::NavigationTypeRedirect)
        return true; // a server's redirect is part of the navigation already let through
    bool cancel = false;
    try {
        m_events->beforeNavigate(url.toString(QUrl::FullyEncoded).toStdString(), cancel);
    } catch (...) {
        post([error = std::current_exception()] { std::rethrow_exception(error); });
        return false;
    }
    // The page file is the program's own: no script runs in it, whatever it
    // came to hold. The pane's own scripts run in a world of their own.
    if (!cancel && isMainFrame)
        m_page->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, !pageFile);
    return !cancel;
}

QWebEnginePage* WebEngineBackend::openNewWindow()
{
    try {
        bool cancel = false;
        TWebBrowser* target = m_events->newWindow(cancel);
        if (cancel || !target)
            return nullptr;
        auto* engine = dynamic_cast<WebEngineBackend*>(&target->Backend());
        if (!engine || engine == this)
            return nullptr;
        return engine->takeNewWindow();
    } catch (...) {
        post([error = std::current_exception()] { std::rethrow_exception(error); });
        return nullptr;
    }
}

QWebEnginePage* WebEngineBackend::takeNewWindow()
{
    usePage(newPage());
    return m_page;
}

void WebEngineBackend::navigate(const std::string& url)
{
    const QUrl target = url.empty() ? QUrl(QStringLiteral("about:blank")) : QUrl(QString::fromStdString(url));
    if (!url.empty() && (!IsHttpAddress(url) || !target.isValid() || !IsWebAddress(target))) {
        post([this] { m_events->navigateError("주소가 올바르지 않습니다."); });
        return;
    }
    wait(target);
}

void WebEngineBackend::openPageFile(const std::string& path)
{
    const QUrl target = QUrl::fromLocalFile(QString::fromStdString(path));
    m_pageFile = target;
    wait(target);
}

void WebEngineBackend::wait(const QUrl& target)
{
    m_waiting = target;
    if (!m_sendPosted) {
        m_sendPosted = true;
        post([this] {
            m_sendPosted = false;
            sendWaitingNavigation();
        });
    }
}

void WebEngineBackend::sendWaitingNavigation()
{
    if (!m_waiting)
        return;
    const QUrl target = *m_waiting;
    m_waiting.reset();
    m_page->load(target);
}

void WebEngineBackend::sendWaitingNavigationAheadOfScript()
{
    if (!m_waiting)
        return;
    if (!IsWebAddress(m_page->url()) || !IsWebAddress(*m_waiting)) {
        sendWaitingNavigation();
        return;
    }
    const QUrl target = *m_waiting;
    m_waiting.reset();
    // A load under way would make the engine drop the page's navigations.
    if (m_loading)
        m_page->triggerAction(QWebEnginePage::Stop);
    const QPointer<QObject> alive(&m_context);
    m_page->runJavaScript(GuardedScript(NavigateScript(target.toString(QUrl::FullyEncoded).toStdString())),
        QWebEngineScript::ApplicationWorld, [this, alive, target](const QVariant& answer) {
            // The page could not start it: the pane does, so that it is not lost.
            if (alive && !ScriptResultOf(answer).ok)
                m_page->load(target);
        });
}

bool WebEngineBackend::holdsDocument() const
{
    return !m_page->url().isEmpty();
}

std::string WebEngineBackend::locationUrl() const
{
    const QUrl url = m_page->url();
    return url.isEmpty() ? std::string() : url.toString(QUrl::FullyEncoded).toStdString();
}

bool WebEngineBackend::busy() const
{
    return m_waiting || m_loading;
}

void WebEngineBackend::stop()
{
    m_waiting.reset();
    m_page->triggerAction(QWebEnginePage::Stop);
}

std::string WebEngineBackend::readDocument(const std::string& functionBody)
{
    struct Wait {
        QEventLoop* loop = nullptr;
        std::optional<QVariant> answer;
    };
    if (!holdsDocument())
        throw WebDocumentError(kNoDocument);
    sendWaitingNavigationAheadOfScript();
    auto wait = std::make_shared<Wait>();
    const QPointer<QObject> alive(&m_context);
    m_page->runJavaScript(GuardedScript(functionBody), QWebEngineScript::ApplicationWorld, [wait](const QVariant& answer) {
        wait->answer = answer;
        if (wait->loop)
            wait->loop->quit();
    });
    if (!wait->answer) {
        QEventLoop loop;
        wait->loop = &loop;
        QTimer::singleShot(readLimit, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        wait->loop = nullptr;
    }
    if (!alive)
        throw WebDocumentError("문서를 읽는 동안 창이 닫혔습니다.");
    if (!wait->answer)
        throw WebDocumentError("페이지가 제때 응답하지 않았습니다.");
    const WebScriptResult result = ScriptResultOf(*wait->answer);
    if (!result.ok)
        throw WebDocumentError(result.error);
    return result.value.toString().toStdString();
}

std::string WebEngineBackend::documentCookie()
{
    return readDocument("return document.cookie;");
}

std::string WebEngineBackend::documentOuterHtml()
{
    return readDocument("return document.documentElement.outerHTML;");
}

void WebEngineBackend::runScript(const std::string& functionBody, WebScriptCallback done)
{
    if (!holdsDocument()) {
        if (done)
            post([done = std::move(done)] { done(WebScriptResult{false, {}, kNoDocument}); });
        return;
    }
    sendWaitingNavigationAheadOfScript();
    const QPointer<QObject> alive(&m_context);
    m_page->runJavaScript(GuardedScript(functionBody), QWebEngineScript::ApplicationWorld,
        [this, alive, done = std::move(done)](const QVariant& answer) {
            if (alive && done)
                post([done, result = ScriptResultOf(answer)] { done(result); });
        });
}

std::vector<WebCookie> WebEngineBackend::cookies() const
{
    return {};
}

} // namespace ordalo::web
