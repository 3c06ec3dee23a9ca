#pragma once

#include "mall/MallReplyTags.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ordalo {

// The most bytes a value of a mall reply keeps. The longest value any field
// needs is an address (a notice's page, the banner's picture and link), which
// the browser control that the mall was made for takes up to 2083 characters;
// text columns of the local database hold 255 characters, two bytes each in
// CP949, and a message holds a few lines. A value runs, by the mall's rule,
// to its closing tag however far away that is: cut here, reading a reply
// holds no more than a small multiple of the reply.
inline constexpr std::size_t kMaxValueBytes = 4096;

// One stretch of a mall reply (the whole reply, or one group of a repeated
// group), read by the mall's tag rule (MallReplyText.h): the first position
// of each tag of a set is found in one pass over the stretch, in which a '<'
// costs work bounded by the longest tag of the set whatever follows it, so a
// stretch of n bytes is read in time linear in n however many values are
// read from it and whatever bytes it holds.
class MallReplyValues {
public:
    // Both `text` and `tags` must outlive this object.
    MallReplyValues(std::string_view text, const MallReplyTags& tags);

    // The value of the element `name` of the set: from "<name>" to "</name>".
    std::string value(std::string_view name) const;

    // The value between the first `open` and the first `close` (tags of the
    // set), by the mall's rule: it begins right after `open` (or, when `open`
    // is missing, at the byte numbered by the length of `open`, counting from
    // 1) and ends before `close`; empty when `close` is missing or does not
    // lie after that beginning; every byte <= 0x20 is trimmed from both ends.
    // A value longer than kMaxValueBytes is cut there, never inside a
    // double-byte character, and trimmed again.
    std::string value(std::string_view open, std::string_view close) const;
    // The same value before the trim and the cut: a view of the text.
    std::string_view rawValue(std::string_view open, std::string_view close) const;

    // Whether the stretch holds `tag`, a tag of the set.
    bool contains(std::string_view tag) const;

private:
    // Position of the first tag numbered `number`, or npos.
    std::size_t first(std::size_t number) const { return m_first[number]; }
    // The number of `tag`; throws std::logic_error when it is not of the set.
    std::size_t numberOf(std::string_view tag) const;
    std::string_view raw(std::size_t open, std::size_t openLength, std::size_t close) const;

    std::string_view m_text;
    const MallReplyTags& m_tags;
    std::vector<std::size_t> m_first;
};

} // namespace ordalo
