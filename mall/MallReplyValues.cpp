#include "mall/MallReplyValues.h"

#include <algorithm>
#include <stdexcept>

namespace ordalo {
namespace {

constexpr std::size_t npos = std::string_view::npos;

bool blank(char c)
{
    return static_cast<unsigned char>(c) <= 0x20;
}

std::string_view trimmed(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && blank(text[begin]))
        ++begin;
    while (end > begin && blank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// Whether `trail` completes a CP949 character that begins with `lead`: after
// the leads of the extended Hangul (0x81 to 0xC6) the letters and bytes from
// 0x81 on, after the others bytes from 0xA1 on.
bool completes(unsigned char lead, unsigned char trail)
{
    if (lead < 0x81 || lead > 0xFE)
        return false;
    if (lead >= 0xC7)
        return trail >= 0xA1 && trail <= 0xFE;
    return (trail >= 0x41 && trail <= 0x5A) || (trail >= 0x61 && trail <= 0x7A) || (trail >= 0x81 && trail <= 0xFE);
}

// At most the first `most` bytes of CP949 text, ending between characters.
// Characters are told from the start, since a trail byte may look like a
// lead byte; the walk stops at `most`, so it costs at most that much.
std::string_view cut(std::string_view text, std::size_t most)
{
    if (text.size() <= most)
        return text;
    std::size_t end = 0;
    for (;;) {
        const bool pair = end + 1 < text.size()
            && completes(static_cast<unsigned char>(text[end]), static_cast<unsigned char>(text[end + 1]));
        const std::size_t next = end + (pair ? 2 : 1);
        if (next > most)
            break;
        end = next;
    }
    return text.substr(0, end);
}

// A raw value as it is kept: trimmed, cut to kMaxValueBytes, trimmed again.
std::string kept(std::string_view raw)
{
    return std::string(trimmed(cut(trimmed(raw), kMaxValueBytes)));
}

} // namespace

MallReplyValues::MallReplyValues(std::string_view text, const MallReplyTags& tags)
    : m_text(text)
    , m_tags(tags)
    , m_first(tags.count(), npos)
{
    // Every tag of the set begins with its only '<' and ends with its only
    // '>'. So the tag that begins at a '<', if any, is what runs from there
    // to the first '>', with no '<' between and no longer than the longest
    // tag; and the next '<' is sought from where that look ended, so no byte
    // is looked at twice.
    std::size_t missing = m_first.size();
    std::size_t at = text.find('<');
    while (at != npos && missing > 0) {
        const std::size_t limit = std::min(text.size(), at + tags.longest());
        std::size_t end = at + 1;
        while (end < limit && text[end] != '<' && text[end] != '>')
            ++end;
        if (end < limit && text[end] == '>') {
            const std::size_t number = tags.number(text.substr(at, end + 1 - at));
            if (number != npos && m_first[number] == npos) {
                m_first[number] = at;
                --missing;
            }
        }
        at = text.find('<', end);
    }
}

std::size_t MallReplyValues::numberOf(std::string_view tag) const
{
    const std::size_t number = m_tags.number(tag);
    if (number == npos)
        throw std::logic_error("a tag that the reader does not look for");
    return number;
}

std::string_view MallReplyValues::raw(std::size_t open, std::size_t openLength, std::size_t close) const
{
    const std::size_t openAt = first(open);
    const std::size_t closeAt = first(close);
    // A missing opening tag counts as found just before the text, so the
    // value then starts at byte len(open) - 1 (0-based): the mall's rule,
    // kept as it reads replies.
    const std::size_t start = openAt == npos ? openLength - 1 : openAt + openLength;
    if (closeAt == npos || closeAt <= start || start >= m_text.size())
        return {};
    return m_text.substr(start, closeAt - start);
}

std::string_view MallReplyValues::rawValue(std::string_view open, std::string_view close) const
{
    return raw(numberOf(open), open.size(), numberOf(close));
}

std::string MallReplyValues::value(std::string_view open, std::string_view close) const
{
    return kept(rawValue(open, close));
}

std::string MallReplyValues::value(std::string_view name) const
{
    const auto [open, close] = m_tags.element(name);
    return kept(raw(open, name.size() + 2, close));
}

bool MallReplyValues::contains(std::string_view tag) const
{
    return first(numberOf(tag)) != npos;
}

} // namespace ordalo
