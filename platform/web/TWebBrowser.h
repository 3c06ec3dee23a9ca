#pragma once

#include "WebBackend.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A browser pane of the windows. The visible panes (HOME, detail, banner and
// the pop-up window's pane) show mall pages over Qt WebEngine in one shared
// off-the-record profile; the hidden sign-in pane is made with a
// CurlWebBackend and renders nothing.
//
// Events come from the event loop, never inside a call of the pane; an
// error a handler raises ends that handler and reaches the application's
// event dispatch like any other. Exceptions: OnBeforeNavigate2 and
// OnNewWindow2 need their answer at once and run inside the browser engine
// on the visible panes; an error raised there cancels the navigation or the
// window and is raised again from the event loop. They may navigate any
// pane, but must not destroy the pane that asks.
class TWebBrowser final : public QWidget, private ordalo::web::WebBackend::Events {
public:
    // A visible pane over WebEngine in the shared profile.
    explicit TWebBrowser(QWidget* parent = nullptr);
    // A pane over the given backend (CurlWebBackend for the hidden pane, a
    // stand-in in tests).
    explicit TWebBrowser(std::unique_ptr<ordalo::web::WebBackend> backend, QWidget* parent = nullptr);
    ~TWebBrowser() override;

    // Asks the pane to open an http or https address; returns at once. A
    // visible pane opens a blank page for an empty address; any other
    // address ends in OnNavigateError. Scripts asked for right afterwards, in
    // the same handler, still run on the document the pane holds, and a
    // navigation they start supersedes this one (see WebEngineBackend).
    void Navigate(const std::string& url);
    // Asks a visible pane to open a page file that the program wrote itself
    // (the banner page), by its absolute path, as Navigate does an address:
    // it shows without access to other local files and runs no script of
    // its own.
    void NavigateToPageFile(const std::string& path);
    // The address of the document the pane holds, in the browser's canonical
    // form; empty before the first document.
    std::string LocationURL() const;
    // True while a navigation is under way.
    bool Busy() const;
    // Ends the navigation under way; the hidden pane then reports nothing more of it.
    void Stop();
    // Whether a page may resize the pane's window. The embedded browser
    // control kept this value and otherwise ignored it; so does the pane.
    bool Resizable() const;
    void SetResizable(bool resizable);

    // The document's cookie text as its own scripts read it ("a=1; b=2",
    // no HttpOnly cookies) and the outer HTML of its document element (the
    // hidden pane: the reply as received, element names in upper case).
    // Answered at once by the hidden pane; a visible pane waits for its page
    // in a local event loop (see WebEngineBackend). Raise WebDocumentError
    // when there is no document.
    std::string DocumentCookie();
    std::string DocumentOuterHtml();

    // Runs the body of a function in the top document of a visible pane;
    // done gets its return value or its error later, from the event loop.
    // Without done, an error (no document, a document without a body, ...)
    // is raised from the event loop as a WebDocumentError: the application's
    // error dialog shows it. The hidden pane answers every script with an
    // error.
    void RunScript(const std::string& functionBody, ordalo::web::WebScriptCallback done = {});
    // document.body.style[property] := value.
    void SetBodyStyle(const std::string& property, const std::string& value, ordalo::web::WebScriptCallback done = {});
    // Presses every input of the top document's body whose picture address
    // (src, absolute, as the browser reports it) equals src exactly, in
    // document order; done gets the number pressed.
    void ClickInputsWithSource(const std::string& src, ordalo::web::WebScriptCallback done = {});

    // The cookies the pane keeps itself: the hidden pane's cookie store, to
    // hand over to the visible panes with HandOverCookies. Empty for a
    // visible pane.
    std::vector<ordalo::web::WebCookie> Cookies() const;

    ordalo::web::WebBackend& Backend();

    // Before the pane opens an address (also one asked for with Navigate;
    // not for a server's redirects; on visible panes also for frames):
    // setting cancel stops it.
    std::function<void(const std::string& url, bool& cancel)> OnBeforeNavigate2;
    // The pane's address is that of the new document (read LocationURL).
    std::function<void()> OnNavigateComplete2;
    // The top document has loaded.
    std::function<void()> OnDocumentComplete;
    // The navigation ended without a document; the reason holds no address.
    std::function<void(const std::string& reason)> OnNavigateError;
    std::function<void(const std::string& text)> OnTitleChange;
    // A page of the pane opens a new window: set target to the visible pane
    // that is to show it (its current page is replaced), or set cancel.
    // Without a target no window opens. On a visible pane it is asked for a
    // window asked for with a web address, and for one the page opened
    // blank when the page first sends it to a web address; the target shows
    // the window from its first web page on. Windows asked for other
    // addresses (a script, data, a local file, ...) open none and ask nothing.
    std::function<void(TWebBrowser*& target, bool& cancel)> OnNewWindow2;
    // The page asked to close its window (the engine lets only a window's
    // first page, or a window a script opened, ask). Without a handler the
    // pane stays as it is.
    std::function<void()> OnWindowClosing;

private:
    void beforeNavigate(const std::string& url, bool& cancel) override;
    void navigateComplete() override;
    void documentComplete() override;
    void navigateError(const std::string& reason) override;
    void titleChange(const std::string& text) override;
    TWebBrowser* newWindow(bool& cancel) override;
    void closeRequested() override;

    std::unique_ptr<ordalo::web::WebBackend> m_backend;
    bool m_resizable = true;
};
