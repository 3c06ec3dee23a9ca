#include "WebAddress.h"

#include <algorithm>
#include <cstdint>

namespace ordalo::web {

namespace {

bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view DefaultPort(std::string_view scheme)
{
    if (scheme == "http" || scheme == "ws")
        return "80";
    if (scheme == "https" || scheme == "wss")
        return "443";
    if (scheme == "ftp")
        return "21";
    return {};
}

// The port as a browser writes it: leading zeros dropped, nothing for the
// scheme's default or an empty port. A port that is not a number is left as
// it stands.
std::string CanonicalPort(std::string_view port, std::string_view scheme)
{
    if (port.empty())
        return {};
    if (!std::all_of(port.begin(), port.end(), IsAsciiDigit))
        return ":" + std::string(port);
    const std::size_t first = port.find_first_not_of('0');
    const std::string_view digits = first == std::string_view::npos ? std::string_view("0") : port.substr(first);
    if (digits == DefaultPort(scheme))
        return {};
    return ":" + std::string(digits);
}

} // namespace

std::string AsciiLower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::optional<UrlParts> SplitUrl(std::string_view url)
{
    if (url.empty() || !IsAsciiLetter(url[0]))
        return std::nullopt;
    std::size_t schemeEnd = 1;
    while (schemeEnd < url.size()
           && (IsAsciiLetter(url[schemeEnd]) || IsAsciiDigit(url[schemeEnd]) || url[schemeEnd] == '+'
               || url[schemeEnd] == '-' || url[schemeEnd] == '.'))
        ++schemeEnd;
    if (schemeEnd == url.size() || url[schemeEnd] != ':')
        return std::nullopt;

    UrlParts parts;
    parts.scheme = url.substr(0, schemeEnd);
    std::string_view rest = url.substr(schemeEnd + 1);
    if (rest.substr(0, 2) == "//") {
        parts.hasAuthority = true;
        rest.remove_prefix(2);
        const std::size_t authorityEnd = std::min(rest.find_first_of("/?#"), rest.size());
        std::string_view authority = rest.substr(0, authorityEnd);
        rest.remove_prefix(authorityEnd);
        const std::size_t at = authority.rfind('@');
        if (at != std::string_view::npos) {
            parts.hasUserInfo = true;
            parts.userInfo = authority.substr(0, at);
            authority.remove_prefix(at + 1);
        }
        std::size_t hostEnd;
        if (!authority.empty() && authority[0] == '[') {
            const std::size_t close = authority.find(']');
            hostEnd = close == std::string_view::npos ? authority.size() : close + 1;
        } else {
            hostEnd = std::min(authority.find(':'), authority.size());
        }
        parts.host = authority.substr(0, hostEnd);
        if (hostEnd < authority.size() && authority[hostEnd] == ':') {
            parts.hasPort = true;
            parts.port = authority.substr(hostEnd + 1);
        } else {
            parts.host = authority; // text after a bracketed host that is no port stays with it
        }
    }
    const std::size_t pathEnd = std::min(rest.find_first_of("?#"), rest.size());
    parts.path = rest.substr(0, pathEnd);
    parts.tail = rest.substr(pathEnd);
    return parts;
}

std::string CanonicalUrl(std::string_view url)
{
    const std::optional<UrlParts> parts = SplitUrl(url);
    if (!parts)
        return std::string(url);
    const std::string scheme = AsciiLower(parts->scheme);
    std::string out = scheme + ":";
    if (parts->hasAuthority) {
        out += "//";
        if (parts->hasUserInfo)
            out += std::string(parts->userInfo) + "@";
        out += AsciiLower(parts->host);
        if (parts->hasPort)
            out += CanonicalPort(parts->port, scheme);
        if (parts->path.empty())
            out += '/';
    }
    out += parts->path;
    out += parts->tail;
    return out;
}

std::string RequestUrl(std::string_view url)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    while (!url.empty() && static_cast<unsigned char>(url.front()) <= 0x20)
        url.remove_prefix(1);
    while (!url.empty() && static_cast<unsigned char>(url.back()) <= 0x20)
        url.remove_suffix(1);
    std::string out;
    out.reserve(url.size());
    for (char c : url) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (byte <= 0x20 || byte >= 0x7F) {
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 0x0F];
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace ordalo::web
