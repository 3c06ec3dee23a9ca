#pragma once

#include "WebCookie.h"
#include "WebScriptResult.h"

#include <string>
#include <vector>

class QWidget;
class TWebBrowser;

namespace ordalo::web {

// What a browser pane is built on: a rendering engine for the visible panes,
// a plain HTTP client for the hidden sign-in pane, or a stand-in in tests.
// The pane (TWebBrowser) owns its backend and is its only caller.
//
// Contract for every backend: navigate() returns at once and reports nothing
// itself; every event reaches Events later, from the event loop, on the
// thread that made the backend. The Events calls may raise (a handler's
// uncaught error); a backend lets that error end the event and stays usable.
class WebBackend {
public:
    // How a backend reports to its pane.
    class Events {
    public:
        // Asked before the pane opens an address (not for a server's
        // redirects); setting cancel stops that navigation.
        virtual void beforeNavigate(const std::string& url, bool& cancel) = 0;
        // The pane's address has become that of the new document.
        virtual void navigateComplete() = 0;
        // The new document has loaded.
        virtual void documentComplete() = 0;
        // The navigation ended without a document; reason holds no address.
        virtual void navigateError(const std::string& reason) = 0;
        virtual void titleChange(const std::string& text) = 0;
        // A page asks for a new window that heads for a web page: the pane
        // that is to show it, or nothing (with cancel set or not) to open no
        // window.
        virtual TWebBrowser* newWindow(bool& cancel) = 0;
        // The page asked to close its window.
        virtual void closeRequested() = 0;

    protected:
        ~Events() = default;
    };

    virtual ~WebBackend() = default;

    // Called once by the pane before anything else.
    virtual void attach(Events& events) = 0;
    // The widget that shows the page; nothing for a pane that shows nothing.
    virtual QWidget* widget() = 0;

    // Opens an http or https address; anything else ends in navigateError.
    virtual void navigate(const std::string& url) = 0;
    // Opens a page file the program wrote itself (the banner page), by its
    // absolute path: shown without access to other local files and without
    // running its scripts. A backend that shows nothing reports navigateError.
    virtual void openPageFile(const std::string& path) = 0;
    virtual std::string locationUrl() const = 0;
    virtual bool busy() const = 0;
    virtual void stop() = 0;

    // The document as a script of the page would read it; WebDocumentError
    // when there is none.
    virtual std::string documentCookie() = 0;
    virtual std::string documentOuterHtml() = 0;
    // Runs the body of a function in the page; done gets its result later,
    // from the event loop, unless the pane goes first.
    virtual void runScript(const std::string& functionBody, WebScriptCallback done) = 0;
    // The cookies that this backend keeps itself (empty for backends that
    // keep them in the shared profile).
    virtual std::vector<WebCookie> cookies() const = 0;
};

} // namespace ordalo::web
