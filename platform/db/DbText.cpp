/*
 * Byte-level text helpers: Trimmed drops bytes up to 0x20 from both ends and gives an empty string
 * when every byte is such; SameNoCase compares byte by byte through std::tolower.
 */
#include "platform/db/DbText.h"

#include <cctype>

namespace dbtext {

std::string Trimmed(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= 0x20)
        ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 0x20)
        --end;
    return std::string(text.substr(begin, end - begin));
}

bool SameNoCase(std::string_view a, std::string_view b)
{
    // Different lengths can never match, so no byte is compared.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace dbtext
