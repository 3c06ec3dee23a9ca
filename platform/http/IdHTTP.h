#pragma once

#include "platform/http/IdException.h"

#include <cstddef>
#include <string>
#include <vector>

// One answer of a GET.
struct TIdHTTPResponse {
    int ResponseCode = 0;
    std::string Body;                    // the bytes as received
    std::vector<std::string> SetCookies; // the value of each Set-Cookie header
};

// The HTTP client of the mall calls. Every request goes out as HTTP/1.0 on a
// new connection, blocks until the whole reply is in (or the time limit has
// passed) and processes no window messages, so a call can never re-enter
// another. Redirects are not followed.
//
// Not thread-safe; one object per window, used on the window's thread.
class TIdHTTP {
public:
    std::string Accept = "text/html, */*";
    std::string UserAgent = "Mozilla/3.0 (compatible; Indy Library)";
    std::string ContentType; // of request bodies; none when empty
    // Further request header lines, "Name: value" each, sent with every
    // request (the sign-in adds its cookie line here). A line with an empty
    // value is sent as it stands.
    std::vector<std::string> CustomHeaders;
    // Whole seconds a request may take, connecting included; after that it
    // fails as a connection that did not come about. 0 waits forever.
    long TimeLimitSeconds = 30;
    // A reply body larger than this fails as one without exchange
    // (EIdSocketError), while it arrives: at once when its announced length
    // is larger, else when the bytes received pass it. Nothing of it is kept.
    std::size_t MaxReplySize = 64u * 1024u * 1024u;

    // POSTs the form `params` (each entry followed by CR LF) to `url` and puts
    // the reply body into `reply`. Raises EIdHTTPProtocolException for an
    // HTTP error status, with the error page's body in `reply`, and
    // EIdSocketError when no exchange came about, with `reply` empty.
    void Post(const std::string& url, const std::vector<std::string>& params, std::string& reply);

    // GETs `url`. Any status is returned (the caller decides what an error
    // page means); EIdSocketError when no exchange came about.
    TIdHTTPResponse Get(const std::string& url);
};
