#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace ordalo {

// A mall reply as the reply reader walks it: the raw CP949 bytes, searched
// for literal tags (first occurrence, letter case included), never parsed as
// markup. A value lies between its opening and its closing tag: it begins
// right after the first opening tag or, when there is none, at the byte
// numbered by the opening tag's length (counting from 1), and it ends before
// the first closing tag (MallReplyValues reads values by this rule).
// Repeated groups are read by cutting the text after each group's closing
// tag; the cut only moves forward.
//
// The reply must outlive this object. Every search remembers where it found
// its needle, so walking n groups costs one pass over the text per needle;
// a group's values are read from the group alone (group()), so a hostile
// reply of many groups cannot make the reader quadratic.
class MallReplyText {
public:
    explicit MallReplyText(std::string_view reply)
        : m_text(reply)
    {
    }

    bool contains(std::string_view needle);

    // Drops everything up to and including the first `needle`; the text
    // becomes empty when there is none.
    void cutAfter(std::string_view needle);

    // What is left of the reply up to and including the first `closing`
    // (all of it when there is none): the group that a cut after `closing`
    // drops, to be read on its own so that no value runs past its end.
    std::string_view group(std::string_view closing);

    // What is left of the reply.
    std::string_view remaining() const { return m_text.substr(m_offset); }

private:
    // Position of the first `needle` at or after the cut (absolute), or npos.
    std::size_t find(std::string_view needle);

    std::string_view m_text;
    std::size_t m_offset = 0;
    std::map<std::string, std::size_t, std::less<>> m_found;
};

} // namespace ordalo
