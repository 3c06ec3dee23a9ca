#include "platform/system/HttpAddress.h"

#include <algorithm>

namespace ordalo {

namespace {

// Only ASCII capitals in `text` are lowered, so `lowerPrefix` must already be lowercase.
bool StartsWithLetters(std::string_view text, std::string_view lowerPrefix)
{
    if (text.size() < lowerPrefix.size())
        return false;
    return std::equal(lowerPrefix.begin(), lowerPrefix.end(), text.begin(), [](char wanted, char c) {
        return wanted == (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    });
}

} // namespace

bool IsHttpAddress(std::string_view url)
{
    std::string_view rest;
    if (StartsWithLetters(url, "http://"))
        rest = url.substr(7);
    else if (StartsWithLetters(url, "https://"))
        rest = url.substr(8);
    else
        return false;
    // The host: what stands between any user name and any port, before the
    // path (a browser takes "\" for "/" here).
    std::string_view authority = rest.substr(0, std::min(rest.find_first_of("/?#\\"), rest.size()));
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    // A bracketed IPv6 host ends at ']' rather than at its own colons. "[::1]:80" gives "[::1", an
    // unclosed "[" alone is refused below, and "host:80" gives host.
    const std::size_t hostEnd = authority.starts_with('[') ? authority.find(']') : authority.find(':');
    const std::string_view host = authority.substr(0, hostEnd == std::string_view::npos ? authority.size() : hostEnd);
    return !host.empty() && host != "[";
}

} // namespace ordalo
