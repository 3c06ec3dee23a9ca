#include "WebEngineBackend.h"

#include "MailAddress.h"
#include "TWebBrowser.h"
#include "WebDocumentError.h"
#include "WebEnginePage.h"
#include "WebScripts.h"
#include "platform/system/HttpAddress.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>

namespace ordalo::web {

namespace {

bool IsWebAddress(const QUrl& url)
{
    return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

bool IsMailAddress(const QUrl& url)
{
    return url.scheme() == QLatin1String("mailto");
}

// What the engine names for a window asked for blank: "about:blank", and
// "about:blank#blocked" for a window asked for without an address, with an
// empty one or with a script (javascript:) that would run in it.
bool IsBlankWindow(const QUrl& url)
{
    return url.scheme() == QLatin1String("about") && url.path() == QLatin1String("blank");
}

// The page holds a document of its own that the engine has committed. Until
// then a new window's document is the engine's blank first one, which its
// opener may have written into; the engine of Qt 6.4 ends the process when a
// view takes a page holding such a document, or takes it while its first
// navigation is still being decided.
bool HoldsOwnDocument(QWebEnginePage& page)
{
    const QWebEngineHistoryItem current = page.history()->currentItem();
    return current.isValid() && current.url().scheme() != QLatin1String("about");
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
    showInView(m_page);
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
    auto* page = new WebEnginePage(&m_profile, m_view);
    answerFor(*page);
    return page;
}

void WebEngineBackend::answerFor(WebEnginePage& page)
{
    page.setQuestions(
        [this, &page](const QUrl& url, QWebEnginePage::NavigationType type, bool isMainFrame) {
            return mayNavigate(page, url, type, isMainFrame);
        },
        [this](const QUrl& requested, bool userInitiated) { return openNewWindow(requested, userInitiated); });
}

void WebEngineBackend::usePage(WebEnginePage* page)
{
    if (m_page) {
        m_page->disconnect(&m_context);
        m_page->deleteLater();
    }
    m_page = page;
    m_loading = false;
    QObject::connect(page, &QWebEnginePage::loadStarted, &m_context, [this] { m_loading = true; });
    // The engine tells of a committed document by the title it gives it, or
    // by the end of its load.
    QObject::connect(page, &QWebEnginePage::titleChanged, &m_context,
                     [this] { post([this] { unveilOwnDocument(); }); });
    QObject::connect(page, &QWebEnginePage::loadingChanged, &m_context, [this](const QWebEngineLoadingInfo& info) {
        post([this] { unveilOwnDocument(); });
        switch (info.status()) {
        case QWebEngineLoadingInfo::LoadStartedStatus: m_loading = true; break;
        case QWebEngineLoadingInfo::LoadStoppedStatus: m_loading = false; break;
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

void WebEngineBackend::showInView(QWebEnginePage* page)
{
    // The page going out gives up the focus first: its widget, hidden with
    // the focus, would hand a key press to the parts of the page going out.
    QWidget* focus = QApplication::focusWidget();
    const bool focused = focus && m_view->isAncestorOf(focus);
    if (focused)
        focus->clearFocus();
    m_view->setPage(page);
    if (focused)
        m_view->setFocus();
}

bool WebEngineBackend::mayNavigate(WebEnginePage& page, const QUrl& url, int type, bool isMainFrame)
{
    const bool pageFile = isMainFrame && m_pageFile && url == *m_pageFile;
    if (!pageFile && !MayOpen(url))
        return false;
    // A server's redirect is part of the navigation already let through.
    if (type != QWebEnginePage::NavigationTypeRedirect) {
        bool cancel = false;
        try {
            m_events->beforeNavigate(url.toString(QUrl::FullyEncoded).toStdString(), cancel);
        } catch (...) {
            post([error = std::current_exception()] { std::rethrow_exception(error); });
            return false;
        }
        if (cancel)
            return false;
    }
    if (IsMailAddress(url)) {
        handToMailProgram(url);
        return false;
    }
    // The page file is the program's own: no script runs in it, whatever it
    // came to hold. The pane's own scripts run in a world of their own.
    if (isMainFrame && type != QWebEnginePage::NavigationTypeRedirect)
        page.settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, !pageFile);
    return true;
}

QWebEnginePage* WebEngineBackend::openNewWindow(const QUrl& requested, bool userInitiated)
{
    if (IsWebAddress(requested)) {
        WebEngineBackend* target = windowPane();
        return target ? target->takeNewWindow() : nullptr;
    }
    if (IsBlankWindow(requested))
        return holdBlankWindow();
    // A mail address clicked to open in a new window reaches the mail program
    // as a clicked link does, without a window.
    if (IsMailAddress(requested) && userInitiated)
        handToMailProgram(requested);
    return nullptr;
}

WebEngineBackend* WebEngineBackend::windowPane()
{
    try {
        bool cancel = false;
        TWebBrowser* target = m_events->newWindow(cancel);
        if (cancel || !target)
            return nullptr;
        auto* engine = dynamic_cast<WebEngineBackend*>(&target->Backend());
        return engine == this ? nullptr : engine;
    } catch (...) {
        post([error = std::current_exception()] { std::rethrow_exception(error); });
        return nullptr;
    }
}

QWebEnginePage* WebEngineBackend::takeNewWindow()
{
    veilUntilOwnDocument();
    usePage(newPage());
    return m_page;
}

QWebEnginePage* WebEngineBackend::holdBlankWindow()
{
    const auto gone = [](const QPointer<WebEnginePage>& window) { return window.isNull(); };
    m_blankWindows.erase(std::remove_if(m_blankWindows.begin(), m_blankWindows.end(), gone), m_blankWindows.end());
    // The window waiting longest goes: a page that opens windows in a loop
    // holds a handful at most.
    if (m_blankWindows.size() >= blankWindowLimit) {
        m_blankWindows.front()->deleteLater();
        m_blankWindows.erase(m_blankWindows.begin());
    }
    auto* page = new WebEnginePage(&m_profile, m_view);
    const auto mayNavigate = [this, page](const QUrl& url, QWebEnginePage::NavigationType type, bool isMainFrame) {
        return mayBlankWindowNavigate(*page, url, type, isMainFrame);
    };
    // A window that nobody sees opens none.
    page->setQuestions(mayNavigate, [](const QUrl&, bool) -> QWebEnginePage* { return nullptr; });
    QObject::connect(page, &QWebEnginePage::windowCloseRequested, page, &QObject::deleteLater);
    m_blankWindows.emplace_back(page);
    return page;
}

bool WebEngineBackend::mayBlankWindowNavigate(WebEnginePage& page, const QUrl& url, int type, bool isMainFrame)
{
    // Nobody sees the window: it hands nothing to another program.
    if (!isMainFrame || !IsWebAddress(url))
        return MayOpen(url) && !IsMailAddress(url);
    // Its first web page: the pane decides where the window shows, as for a
    // window asked for with a web address.
    m_blankWindows.erase(std::remove(m_blankWindows.begin(), m_blankWindows.end(), &page), m_blankWindows.end());
    WebEngineBackend* target = windowPane();
    if (!target) {
        page.deleteLater();
        return false;
    }
    target->takeBlankWindow(page);
    return target->mayNavigate(page, url, type, isMainFrame);
}

void WebEngineBackend::takeBlankWindow(WebEnginePage& page)
{
    QObject::disconnect(&page, &QWebEnginePage::windowCloseRequested, &page, &QObject::deleteLater);
    veilUntilOwnDocument();
    page.setParent(m_view);
    answerFor(page);
    usePage(&page);
}

void WebEngineBackend::veilUntilOwnDocument()
{
    if (m_veiled)
        return;
    m_veiled = true;
    m_view->hide();
    // The page going out leaves the view before it goes.
    if (!m_emptyPage)
        m_emptyPage = new WebEnginePage(&m_profile, m_view);
    showInView(m_emptyPage);
}

void WebEngineBackend::unveilOwnDocument()
{
    if (m_veiled && HoldsOwnDocument(*m_page)) {
        m_veiled = false;
        showInView(m_page);
        m_view->show();
    }
}

void WebEngineBackend::handToMailProgram(const QUrl& url)
{
    const QUrl address = QUrl::fromEncoded(
        QByteArray::fromStdString(MailProgramAddress(url.toString(QUrl::FullyEncoded).toStdString())));
    post([address] { QDesktopServices::openUrl(address); });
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
        throw WebDocumentError(kNoDocumentError);
    sendWaitingNavigationAheadOfScript();
    auto wait = std::make_shared<Wait>();
    const QPointer<QObject> alive(&m_context);
    m_page->runJavaScript(GuardedScript(functionBody), QWebEngineScript::ApplicationWorld,
                          [wait](const QVariant& answer) {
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
            post([done = std::move(done)] { done(WebScriptResult{false, {}, kNoDocumentError}); });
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
