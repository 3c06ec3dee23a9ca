#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace ordalo {

// A mall reply as the reply reader walks it: the raw CP949 bytes, searched
// for literal tags (first occurrence, letter case included), never parsed as
// markup. Repeated groups are read by cutting the text after each group's
// closing tag; the cut only moves forward.
//
// The reply must outlive this object. Every search remembers where it found
// its needle, so walking n groups costs one pass over the text per needle;
// a group's values are read from the group alone (group()), so a hostile
// reply of many groups cannot make the reader quadratic.
class MallReplyText {
public:
    explicit MallReplyText(std::string_view reply) : m_text(reply) {}

    // The value between the first "<tag>" and the first "</tag>" of the
    // remaining text.
    std::string value(std::string_view tag);

    // The value between the first `open` and the first `close` of the
    // remaining text, by the mall's rule: it begins right after `open` (or,
    // when `open` is missing, at the byte numbered by the length of `open`,
    // counting from 1) and ends before `close`; empty when `close` is missing
    // or does not lie after that beginning; every byte <= 0x20 is trimmed
    // from both ends.
    std::string value(std::string_view open, std::string_view close);
    // The same value before the trim: a view of the reply.
    std::string_view rawValue(std::string_view open, std::string_view close);

    bool contains(std::string_view needle);

    // Drops everything up to and including the first `needle`; the text
    // becomes empty when there is none.
    void cutAfter(std::string_view needle);

    // What is left of the reply up to and including the first `closing`
    // (all of it when there is none): the group that a cut after `closing`
    // drops, as a text of its own so that no value runs past its end. A
    // group is read once, never cut, so it remembers none of its searches.
    MallReplyText group(std::string_view closing);

    // What is left of the reply.
    std::string_view remaining() const { return m_text.substr(m_offset); }

private:
    // Position of the first `needle` at or after the cut (absolute), or npos.
    std::size_t find(std::string_view needle);

    MallReplyText(std::string_view text, bool remember)
        : m_text(text)
        , m_remember(remember)
    {
    }

    std::string_view m_text;
    bool m_remember = true;
    std::size_t m_offset = 0;
    std::map<std::string, std::size_t, std::less<>> m_found;
};

} // namespace ordalo
