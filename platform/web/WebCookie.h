#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ordalo::web {

// One cookie of a pane's cookie store.
struct WebCookie {
    std::string domain;   // host or domain, lower case, without a leading dot
    bool hostOnly = true; // true: sent to that host only; false: also to its subdomains
    std::string path = "/";
    bool secure = false;      // sent over https only
    bool httpOnly = false;    // hidden from the page's scripts
    std::int64_t expires = 0; // seconds since the epoch; 0 for a cookie of the session
    std::string name;
    std::string value;

    bool operator==(const WebCookie&) const = default;
};

// Reads one line of the cookie file format that curl's cookie engine lists
// (domain, subdomain flag, path, secure flag, expiry, name, value, separated
// by tabs; "#HttpOnly_" in front of the domain of an HttpOnly cookie). Nothing
// for comments, blank lines and lines that do not have that form.
std::optional<WebCookie> ParseCookieLine(std::string_view line);

// The text a script of the page at url reads as document.cookie:
// "name=value; name2=value2" for the cookies sent to that address, without the
// HttpOnly ones and those expired at now, longer paths first.
std::string DocumentCookieText(const std::vector<WebCookie>& cookies, std::string_view url, std::int64_t now);

} // namespace ordalo::web
