#pragma once

#include "WebBackend.h"

#include <cstddef>
#include <memory>

namespace ordalo::web {

// The hidden sign-in pane: a browser pane without rendering, over libcurl.
// It fetches the address with a GET, following redirects (http and https
// only), keeps the cookies the mall sets in a cookie store of its own, and
// holds the reply as its document: the bytes as received, converted in
// nothing but the upper-case element names of the original browser control.
// The address it reports is the final one in the browser's canonical form.
//
// Events: beforeNavigate before the request goes out, then either
// navigateComplete and documentComplete, or navigateError (no connection, a
// refused redirect, a page over the size limit, ...), each from the event loop.
// A new navigation or stop() ends the one under way, whose events then never
// come. After an error the pane holds no document and its address is
// "about:blank".
//
// The address it is sent to may hold a password: it is never logged and
// never kept beyond the current document's address.
class CurlWebBackend final : public WebBackend {
public:
    struct Limits {
        std::size_t maxDocumentBytes = 8 * 1024 * 1024;
        long connectTimeoutSeconds = 30;
        long stallSeconds = 120;   // a reply that sends nothing for so long ends in an error
        long timeLimitSeconds = 0; // a request not done in so long ends in an error; 0: no limit
    };

    CurlWebBackend();
    explicit CurlWebBackend(const Limits& limits);
    ~CurlWebBackend() override;
    CurlWebBackend(const CurlWebBackend&) = delete;
    CurlWebBackend& operator=(const CurlWebBackend&) = delete;

    void attach(Events& events) override;
    QWidget* widget() override;
    void navigate(const std::string& url) override;
    // The hidden pane reads no files: always a navigation error.
    void openPageFile(const std::string& path) override;
    std::string locationUrl() const override;
    bool busy() const override;
    void stop() override;
    std::string documentCookie() override;
    std::string documentOuterHtml() override;
    // The hidden pane runs no scripts: done gets an error.
    void runScript(const std::string& functionBody, WebScriptCallback done) override;
    std::vector<WebCookie> cookies() const override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace ordalo::web
