#pragma once

#include "WebBackend.h"

#include <QObject>

#include <chrono>

class QWebEnginePage;
class QWebEngineProfile;
class QWebEngineView;

namespace ordalo::web {

class WebEnginePage;

// A visible browser pane over Qt WebEngine, in a profile shared by all
// visible panes (see SharedWebProfile).
//
// Every event reaches the pane queued, from Qt's event dispatch, never on the
// engine's own call stack: an error a handler raises ends that handler like
// any other and cannot unwind through the engine. The two questions the
// engine needs answered at once (before-navigate, new window) are asked on
// its stack; an error raised there cancels that navigation or window and is
// raised again from the event loop.
//
// Document reads: documentCookie() and documentOuterHtml() run a script and
// wait for its answer in a local event loop that leaves out user input, at
// most readLimit; other events (timers, network, other panes) are handled
// meanwhile. runScript() does not wait and is the form to prefer.
// Scripts run in a world of their own, apart from the page's scripts, over
// the page's document.
class WebEngineBackend final : public WebBackend {
public:
    explicit WebEngineBackend(QWebEngineProfile& profile);
    ~WebEngineBackend() override;
    WebEngineBackend(const WebEngineBackend&) = delete;
    WebEngineBackend& operator=(const WebEngineBackend&) = delete;

    static constexpr std::chrono::milliseconds readLimit{5000};

    void attach(Events& events) override;
    QWidget* widget() override;
    // An absolute file path opens that file; an empty address a blank page.
    void navigate(const std::string& url) override;
    std::string locationUrl() const override;
    bool busy() const override;
    void stop() override;
    std::string documentCookie() override;
    std::string documentOuterHtml() override;
    void runScript(const std::string& functionBody, WebScriptCallback done) override;
    // The visible panes keep their cookies in the shared profile: empty.
    std::vector<WebCookie> cookies() const override;

private:
    WebEnginePage* newPage();
    void usePage(WebEnginePage* page);
    bool mayNavigate(const QUrl& url, int type, bool isMainFrame);
    QWebEnginePage* openNewWindow();
    // The page that takes a window another page opens: a fresh one in place
    // of the current page.
    QWebEnginePage* takeNewWindow();
    std::string readDocument(const std::string& functionBody);
    template <typename Fn>
    void post(Fn fn);

    QWebEngineProfile& m_profile;
    QObject m_context; // receiver of the queued events; they die with it
    QWebEngineView* m_view = nullptr;
    WebEnginePage* m_page = nullptr;
    Events* m_events = nullptr;
    bool m_loading = false;
};

} // namespace ordalo::web
