#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ordalo::web {

// The pieces of an address "scheme://userinfo@host:port/path?query#fragment",
// each a view into the address, without its separators.
struct UrlParts {
    std::string_view scheme;
    bool hasAuthority = false; // "//" follows the scheme
    std::string_view userInfo;
    bool hasUserInfo = false;
    std::string_view host; // with the brackets of an IPv6 address
    std::string_view port;
    bool hasPort = false;
    std::string_view path;
    std::string_view tail; // "?query#fragment" as it stands, separators included
};

// Text with the letters A to Z turned to lower case, every other byte as it
// stands: how scheme and host names compare.
std::string AsciiLower(std::string_view text);

// Splits an address; nothing when it does not start with a scheme and a colon.
std::optional<UrlParts> SplitUrl(std::string_view url);

// An address as a browser reports it once it has loaded it: scheme and host in
// lower case, the scheme's default port dropped, "/" for an empty path.
// Everything else (user info, path, query, fragment, percent escapes) stays
// byte for byte, so a query that holds encoded values reads back unchanged.
// Text that does not start with a scheme is returned as it stands.
std::string CanonicalUrl(std::string_view url);

// The address a browser actually requests for what it was asked to open:
// blanks and control characters around it removed, and every byte that may
// not stand in an address (controls, blank, DEL, bytes from 0x80 up)
// percent-encoded. Nothing else changes, so no value can add a header line or
// a second request.
std::string RequestUrl(std::string_view url);

} // namespace ordalo::web
