#include "WebCookie.h"

#include "WebAddress.h"

#include <algorithm>
#include <charconv>

namespace ordalo::web {

namespace {

std::optional<bool> Flag(std::string_view field)
{
    if (field == "TRUE")
        return true;
    if (field == "FALSE")
        return false;
    return std::nullopt;
}

// The parts of an address that decide which cookies go with it.
struct CookieTarget {
    std::string scheme;
    std::string host;
    std::string path;
};

CookieTarget TargetOf(std::string_view url)
{
    const std::optional<UrlParts> parts = SplitUrl(url);
    if (!parts || !parts->hasAuthority)
        return {};
    const std::string_view path = parts->path.empty() ? std::string_view("/") : parts->path;
    return {AsciiLower(parts->scheme), AsciiLower(parts->host), std::string(path)};
}

bool DomainMatches(const WebCookie& cookie, std::string_view host)
{
    if (cookie.domain.empty())
        return false;
    if (host == cookie.domain)
        return true;
    return !cookie.hostOnly && host.size() > cookie.domain.size()
        && host.substr(host.size() - cookie.domain.size()) == cookie.domain
        && host[host.size() - cookie.domain.size() - 1] == '.';
}

bool PathMatches(std::string_view cookiePath, std::string_view path)
{
    if (path.substr(0, cookiePath.size()) != cookiePath)
        return false;
    return path.size() == cookiePath.size() || cookiePath.back() == '/' || path[cookiePath.size()] == '/';
}

} // namespace

std::optional<WebCookie> ParseCookieLine(std::string_view line)
{
    static constexpr std::string_view httpOnlyMark = "#HttpOnly_";
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    WebCookie cookie;
    if (line.substr(0, httpOnlyMark.size()) == httpOnlyMark) {
        cookie.httpOnly = true;
        line.remove_prefix(httpOnlyMark.size());
    } else if (line.empty() || line[0] == '#') {
        return std::nullopt;
    }

    std::string_view fields[6];
    for (std::string_view& field : fields) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos)
            return std::nullopt;
        field = line.substr(0, tab);
        line.remove_prefix(tab + 1);
    }
    const std::optional<bool> subdomains = Flag(fields[1]);
    const std::optional<bool> secure = Flag(fields[3]);
    std::int64_t expires = 0;
    const auto [end, error] = std::from_chars(fields[4].data(), fields[4].data() + fields[4].size(), expires);
    if (!subdomains || !secure || error != std::errc() || end != fields[4].data() + fields[4].size() || expires < 0)
        return std::nullopt;

    std::string_view domain = fields[0];
    while (!domain.empty() && domain.front() == '.')
        domain.remove_prefix(1);
    if (domain.empty() || fields[2].empty() || fields[2].front() != '/')
        return std::nullopt;
    cookie.domain = AsciiLower(domain);
    cookie.hostOnly = !*subdomains;
    cookie.path = std::string(fields[2]);
    cookie.secure = *secure;
    cookie.expires = expires;
    cookie.name = std::string(fields[5]);
    cookie.value = std::string(line);
    return cookie;
}

std::string DocumentCookieText(const std::vector<WebCookie>& cookies, std::string_view url, std::int64_t now)
{
    const CookieTarget target = TargetOf(url);
    if (target.scheme != "http" && target.scheme != "https")
        return {};
    std::vector<const WebCookie*> visible;
    for (const WebCookie& cookie : cookies) {
        if (cookie.httpOnly || (cookie.secure && target.scheme != "https"))
            continue;
        if (cookie.expires != 0 && cookie.expires <= now)
            continue;
        if (DomainMatches(cookie, target.host) && PathMatches(cookie.path, target.path))
            visible.push_back(&cookie);
    }
    std::stable_sort(visible.begin(), visible.end(),
                     [](const WebCookie* a, const WebCookie* b) { return a->path.size() > b->path.size(); });
    std::string text;
    for (const WebCookie* cookie : visible) {
        if (!text.empty())
            text += "; ";
        if (!cookie->name.empty())
            text += cookie->name + "=";
        text += cookie->value;
    }
    return text;
}

} // namespace ordalo::web
