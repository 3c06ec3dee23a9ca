#pragma once

#include "WebBackend.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <chrono>
#include <cstddef>
#include <optional>
#include <vector>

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
// Navigation: navigate() hands the address to the engine when the event loop
// next runs. A script asked for before that (in the same handler: the order
// button asks for the cart page, then presses the buy button of the page the
// pane still shows) runs on the document the pane holds, and the navigation
// goes out just ahead of it from inside that document, so that a navigation
// the script starts (the buy button's form) supersedes it: the latest
// navigation wins, as in the embedded browser control. The engine would drop
// a page's own navigation while one the pane asked for is under way.
// Between http(s) documents only; elsewhere the navigation goes out at once.
//
// What a pane opens: web pages (what navigate() is asked for, and what the
// pages open), blank pages, frames the engine makes itself, mail addresses
// and the page file the program asked for with openPageFile(). Anything else
// is refused: a local file, and every scheme the engine would hand to another
// program of the desktop. No script of the page runs in the page file. A
// mail address reaches the desktop's mail program from the event loop, with
// its recipients, subject, body, cc and bcc only (MailProgramAddress).
//
// New windows: one asked for with a web address goes to the pane that the
// pane's newWindow event names, at once; one asked for blank (without an
// address, empty, about:blank, or a javascript: address, which the engine
// names alike) is a window of the page's that no pane shows, until the page
// sends it to a web address: then the event names its pane. The pane that
// takes a new window works on its page at once but hands it to its view
// only once its first web document has come (the view hidden meanwhile),
// since Qt 6.4's engine ends the process when a view takes a new window's
// page whose blank first document its opener wrote into while its
// navigation is still being decided: a window that the page only writes
// into is never seen. A window asked for any other address
// (data, blob, a local file, ...) opens nothing; a mail address clicked to
// open in a new window goes to the mail program instead.
//
// Scripts on a pane that holds no document yet fail (WebDocumentError for the
// reads, an error result for runScript).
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
    // Blank windows of the pane's pages that wait for a web address at once;
    // a further one makes the one waiting longest go.
    static constexpr std::size_t blankWindowLimit = 5;

    void attach(Events& events) override;
    QWidget* widget() override;
    // An http or https address; an empty address opens a blank page.
    void navigate(const std::string& url) override;
    void openPageFile(const std::string& path) override;
    std::string locationUrl() const override;
    // True from navigate() until the page has loaded or failed.
    bool busy() const override;
    void stop() override;
    std::string documentCookie() override;
    std::string documentOuterHtml() override;
    void runScript(const std::string& functionBody, WebScriptCallback done) override;
    // The visible panes keep their cookies in the shared profile: empty.
    std::vector<WebCookie> cookies() const override;

private:
    WebEnginePage* newPage();
    // The page asks this pane its questions.
    void answerFor(WebEnginePage& page);
    // The page the pane works on from now on, in place of the current page:
    // its events reach the pane, navigations and scripts go to it. The view
    // takes it only with showInView.
    void usePage(WebEnginePage* page);
    void showInView(QWebEnginePage* page);
    bool mayNavigate(WebEnginePage& page, const QUrl& url, int type, bool isMainFrame);
    QWebEnginePage* openNewWindow(const QUrl& requested, bool userInitiated);
    // The pane that the newWindow event names for a new window; nothing when
    // it names none (or this pane).
    WebEngineBackend* windowPane();
    // The page that takes a window another page opens: a fresh one in place
    // of the current page, out of the view until it holds a document of its
    // own.
    QWebEnginePage* takeNewWindow();
    QWebEnginePage* holdBlankWindow();
    bool mayBlankWindowNavigate(WebEnginePage& page, const QUrl& url, int type, bool isMainFrame);
    // A blank window of another pane's page, heading for its first web page,
    // in place of the current page, out of the view until it holds a
    // document of its own.
    void takeBlankWindow(WebEnginePage& page);
    void veilUntilOwnDocument();
    void unveilOwnDocument();
    void handToMailProgram(const QUrl& url);
    // Hands target to the engine when the event loop next runs.
    void wait(const QUrl& target);
    void sendWaitingNavigation();
    // Sends the waiting navigation before a script goes to the page.
    void sendWaitingNavigationAheadOfScript();
    bool holdsDocument() const;
    std::string readDocument(const std::string& functionBody);
    template <typename Fn>
    void post(Fn fn);

    QWebEngineProfile& m_profile;
    QObject m_context; // receiver of the queued events; they die with it
    QWebEngineView* m_view = nullptr;
    // What the view shows while the pane's page is a new window without a
    // document of its own (made when first needed); it never loads anything.
    WebEnginePage* m_emptyPage = nullptr;
    WebEnginePage* m_page = nullptr;
    Events* m_events = nullptr;
    bool m_loading = false;
    std::optional<QUrl> m_waiting;  // asked for, not yet handed to the engine
    std::optional<QUrl> m_pageFile; // the one local file the pane may show
    bool m_sendPosted = false;
    // The view is hidden, and holds the empty page, until the page holds a
    // document of its own.
    bool m_veiled = false;
    std::vector<QPointer<WebEnginePage>> m_blankWindows; // oldest first
};

} // namespace ordalo::web
