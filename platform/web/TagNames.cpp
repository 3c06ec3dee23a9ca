#include "TagNames.h"

#include <array>

namespace ordalo::web {

namespace {

bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsTagSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

char AsciiUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameLetters(std::string_view a, std::string_view upper)
{
    if (a.size() != upper.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiUpper(a[i]) != upper[i])
            return false;
    return true;
}

// Elements whose content is text up to their own end tag: a "<" inside them
// starts no element.
bool HoldsRawText(std::string_view upperName)
{
    static constexpr std::array<std::string_view, 9> names = {"SCRIPT", "STYLE",   "TEXTAREA", "TITLE",   "XMP",
                                                              "IFRAME", "NOEMBED", "NOFRAMES", "NOSCRIPT"};
    for (std::string_view name : names)
        if (name == upperName)
            return true;
    return false;
}

// Position just after the ">" that closes the tag whose attributes start at
// pos; a quoted attribute value may hold ">". The end of the page when the
// tag or a quote is never closed.
std::size_t TagEnd(std::string_view page, std::size_t pos)
{
    while (pos < page.size()) {
        const char c = page[pos];
        if (c == '>')
            return pos + 1;
        ++pos;
        if (c != '=')
            continue;
        while (pos < page.size() && IsTagSpace(page[pos]))
            ++pos;
        if (pos < page.size() && (page[pos] == '"' || page[pos] == '\'')) {
            const std::size_t close = page.find(page[pos], pos + 1);
            if (close == std::string_view::npos)
                return page.size();
            pos = close + 1;
        }
    }
    return page.size();
}

// Position of the end tag of the raw-text element upperName at or after pos,
// the end of the page when there is none.
std::size_t RawTextEnd(std::string_view page, std::size_t pos, std::string_view upperName)
{
    while ((pos = page.find("</", pos)) != std::string_view::npos) {
        const std::size_t after = pos + 2 + upperName.size();
        if (after <= page.size() && SameLetters(page.substr(pos + 2, upperName.size()), upperName)
            && (after == page.size() || IsTagSpace(page[after]) || page[after] == '/' || page[after] == '>'))
            return pos;
        pos += 2;
    }
    return page.size();
}

} // namespace

std::string UpperCaseTagNames(std::string_view page)
{
    std::string out(page);
    std::size_t pos = 0;
    while ((pos = page.find('<', pos)) != std::string_view::npos) {
        const std::size_t open = pos;
        pos = open + 1;
        if (page.substr(open, 4) == "<!--") {
            const std::size_t close = page.find("-->", open + 4);
            pos = close == std::string_view::npos ? page.size() : close + 3;
            continue;
        }
        if (pos < page.size() && (page[pos] == '!' || page[pos] == '?')) {
            const std::size_t close = page.find('>', pos);
            pos = close == std::string_view::npos ? page.size() : close + 1;
            continue;
        }
        const bool endTag = pos < page.size() && page[pos] == '/';
        const std::size_t nameStart = pos + (endTag ? 1 : 0);
        if (nameStart >= page.size() || !IsAsciiLetter(page[nameStart]))
            continue; // a "<" in the text
        std::size_t nameEnd = nameStart;
        while (nameEnd < page.size() && !IsTagSpace(page[nameEnd]) && page[nameEnd] != '/' && page[nameEnd] != '>') {
            out[nameEnd] = AsciiUpper(page[nameEnd]);
            ++nameEnd;
        }
        pos = TagEnd(page, nameEnd);
        const std::string_view name(out.data() + nameStart, nameEnd - nameStart);
        if (!endTag && name == "PLAINTEXT")
            break;
        if (!endTag && HoldsRawText(name))
            pos = RawTextEnd(page, pos, name);
    }
    return out;
}

} // namespace ordalo::web
