#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace ordalo {

// The tags that a reader of mall replies looks for: for each element name
// its opening tag "<NAME>" and its closing tag "</NAME>". A reader makes its
// set once and reads every stretch of a reply with it (MallReplyValues).
class MallReplyTags {
public:
    // No name holds '<' or '>': each tag begins with its only '<' and ends
    // with its only '>'. A name given twice counts once. No tag of one name
    // is a tag of another ("A" and "/A" would both give "</A>"), so every
    // tag has its own number below count(). A set that breaks either rule
    // throws std::logic_error.
    MallReplyTags(std::initializer_list<std::string_view> names);

    // How many tags: two per name.
    std::size_t count() const { return m_numbers.size(); }
    // The length of the longest tag.
    std::size_t longest() const { return m_longest; }
    // The number of `tag` (below count()), or npos when it is none of them.
    std::size_t number(std::string_view tag) const;
    // The numbers of the opening and the closing tag of `name`; throws
    // std::logic_error when the set has no such name.
    std::pair<std::size_t, std::size_t> element(std::string_view name) const;

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
    };
    using Numbers = std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>>;

    Numbers m_numbers;  // tag -> number
    Numbers m_elements; // name -> number of its opening tag; the closing tag's is the next
    std::size_t m_longest = 0;
};

} // namespace ordalo
