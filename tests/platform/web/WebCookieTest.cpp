/*
 * Tests the parser for cookie-file lines and the cookie text a document sees. Cookie sets only
 * domain, name and value, and the first parse case shows that the remaining defaults equal a
 * host-only, non-secure cookie on path '/' with expiry 0, so each case changes just the fields it
 * needs.
 */
#include "platform/web/WebCookie.h"

#include <gtest/gtest.h>

using namespace ordalo::web;

namespace {

WebCookie Cookie(std::string domain, std::string name, std::string value)
{
    WebCookie cookie;
    cookie.domain = std::move(domain);
    cookie.name = std::move(name);
    cookie.value = std::move(value);
    return cookie;
}

// Lines hold seven tab-separated fields (domain, subdomain flag, path, secure flag, expiry, name,
// value), and extra tabs stay in the value while a trailing CR LF is trimmed. A '#HttpOnly_'
// prefix sets httpOnly, a leading dot is dropped and the domain lowercased, and 'TRUE' in the
// second field clears hostOnly.
TEST(WebCookie, CookieLinesOfTheCookieEngine)
{
    WebCookie hostCookie = Cookie("127.0.0.1", "sid", "abc");
    WebCookie httpOnly = hostCookie;
    httpOnly.httpOnly = true;
    WebCookie domainCookie = Cookie("example.com", "n", "v");
    domainCookie.hostOnly = false;
    domainCookie.path = "/cs";
    domainCookie.secure = true;
    domainCookie.expires = 1893456000;
    WebCookie tabbed = Cookie("h", "n", "v\tw");
    WebCookie empty = Cookie("h", "n", "");

    // nullopt marks rejected lines: comments, too few fields, flags other than TRUE or FALSE, an
    // expiry that is not a non-negative number that fits, a path without a leading '/', and an
    // empty or all-dot domain.
    const struct {
        std::string line;
        std::optional<WebCookie> expected;
    } cases[] = {
        {"127.0.0.1\tFALSE\t/\tFALSE\t0\tsid\tabc", hostCookie},
        {"#HttpOnly_127.0.0.1\tFALSE\t/\tFALSE\t0\tsid\tabc", httpOnly},
        {".Example.com\tTRUE\t/cs\tTRUE\t1893456000\tn\tv", domainCookie},
        {"h\tFALSE\t/\tFALSE\t0\tn\tv\tw", tabbed},
        {"h\tFALSE\t/\tFALSE\t0\tn\t", empty},
        {"h\tFALSE\t/\tFALSE\t0\tn\tv\tw\r\n", tabbed},
        {"# Netscape HTTP Cookie File", std::nullopt},
        {"", std::nullopt},
        {"#HttpOnly_", std::nullopt},
        {"h\tFALSE\t/", std::nullopt},
        {"h\tyes\t/\tFALSE\t0\tn\tv", std::nullopt},
        {"h\tFALSE\t/\tno\t0\tn\tv", std::nullopt},
        {"h\tFALSE\t/\tFALSE\tsoon\tn\tv", std::nullopt},
        {"h\tFALSE\t/\tFALSE\t-5\tn\tv", std::nullopt},
        {"h\tFALSE\t/\tFALSE\t99999999999999999999999\tn\tv", std::nullopt},
        {"h\tFALSE\tcs\tFALSE\t0\tn\tv", std::nullopt},
        {"\tFALSE\t/\tFALSE\t0\tn\tv", std::nullopt},
        {"...\tTRUE\t/\tFALSE\t0\tn\tv", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseCookieLine(c.line), c.expected) << c.line;
}

// At time 200, 'old' (expires 100) is dropped, 'fresh' is kept and expiry 0 never lapses. httpOnly
// cookies stay hidden, 's' shows only over https, and path '/cs' matches '/cs' and '/cs/cart' but
// not '/csx'. Longer paths come first, then list order, and a nameless cookie prints its bare
// value. The domain cookie reaches subdomains and example.com but not badexample.com, host case
// and port are ignored, and non-http schemes get nothing.
TEST(WebCookie, DocumentSeesTheCookiesSentToItsAddress)
{
    std::vector<WebCookie> cookies;
    cookies.push_back(Cookie("mall.example.com", "sid", "1"));
    cookies.push_back(Cookie("mall.example.com", "secret", "2"));
    cookies.back().httpOnly = true;
    cookies.push_back(Cookie("example.com", "d", "3"));
    cookies.back().hostOnly = false;
    cookies.push_back(Cookie("mall.example.com", "s", "4"));
    cookies.back().secure = true;
    cookies.push_back(Cookie("mall.example.com", "p", "5"));
    cookies.back().path = "/cs";
    cookies.push_back(Cookie("mall.example.com", "old", "6"));
    cookies.back().expires = 100;
    cookies.push_back(Cookie("mall.example.com", "fresh", "7"));
    cookies.back().expires = 300;
    cookies.push_back(Cookie("other.example.org", "x", "8"));
    cookies.push_back(Cookie("mall.example.com", "", "bare"));

    const struct {
        std::string url;
        std::string expected;
    } cases[] = {
        {"http://mall.example.com/", "sid=1; d=3; fresh=7; bare"},
        {"https://mall.example.com/cs/cart", "p=5; sid=1; d=3; s=4; fresh=7; bare"},
        {"http://mall.example.com/cs", "p=5; sid=1; d=3; fresh=7; bare"},
        {"http://mall.example.com/csx", "sid=1; d=3; fresh=7; bare"},
        {"http://MALL.Example.com:8080/cs?x=1", "p=5; sid=1; d=3; fresh=7; bare"},
        {"http://shop.example.com/", "d=3"},
        {"http://badexample.com/", ""},
        {"http://example.com/", "d=3"},
        {"ftp://mall.example.com/", ""},
        {"about:blank", ""},
        {"", ""},
    };
    // The third argument is the current time that each nonzero expiry is compared with.
    for (const auto& c : cases)
        EXPECT_EQ(DocumentCookieText(cookies, c.url, 200), c.expected) << c.url;
}

} // namespace
