#pragma once

#include "foundation/Cp949.h"

#include <string>
#include <string_view>

// How an archive entry's name (or comment) becomes program text. Both the
// program's directory reader and the library use it, so that the names the
// program asks for are the names the library finds.
namespace unzdll {

// True when the bytes are well-formed UTF-8 (no overlong forms, no
// surrogates, nothing past U+10FFFF).
inline bool IsValidUtf8(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t len;
        char32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        }
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            cp = c & 0x07;
        } else
            return false;
        if (i + len > s.size())
            return false;
        for (std::size_t k = 1; k < len; ++k) {
            const auto t = static_cast<unsigned char>(s[i + k]);
            if ((t & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (t & 0x3F);
        }
        if ((len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)))
            || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        i += len;
    }
    return true;
}

// Entry names are CP949 unless the entry carries the UTF-8 flag (general
// purpose bit 11); a flagged name that is not UTF-8 after all is read as CP949.
inline std::string EntryText(std::string_view raw, bool utf8Flag)
{
    if (utf8Flag && IsValidUtf8(raw))
        return std::string(raw);
    return ordalo::Cp949ToUtf8(raw);
}

} // namespace unzdll
