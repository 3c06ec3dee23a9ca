/*
 * Byte-level trimming and ASCII case-insensitive comparison; bytes at or above 0x80, such as UTF-8
 * Korean text, are neither trimmed nor folded.
 */
#include "foundation/Strings.h"

#include <cstddef>

namespace ordalo {
namespace {

char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

std::string TrimLeft(std::string_view text)
{
    std::size_t b = 0;
    // Every byte up to 0x20 counts as blank, control characters included, so "\t a\r\n" trims to
    // "a".
    while (b < text.size() && static_cast<unsigned char>(text[b]) <= 0x20)
        ++b;
    return std::string(text.substr(b));
}

std::string TrimRight(std::string_view text)
{
    std::size_t e = text.size();
    while (e > 0 && static_cast<unsigned char>(text[e - 1]) <= 0x20)
        --e;
    return std::string(text.substr(0, e));
}

std::string Trim(std::string_view text)
{
    return TrimLeft(TrimRight(text));
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    // Lengths must match first; then bytes are compared after folding A-Z only.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    return true;
}

} // namespace ordalo
