#include "mall/MallReplyTags.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace ordalo {

MallReplyTags::MallReplyTags(std::initializer_list<std::string_view> names)
{
    for (const std::string_view name : names) {
        if (name.find_first_of("<>") != std::string_view::npos)
            throw std::logic_error("a tag name holds '<' or '>'");
        if (m_elements.contains(name))
            continue;
        std::string openingTag = "<" + std::string(name) + ">";
        std::string closingTag = "</" + std::string(name) + ">";
        // A tag given twice would count once, and the numbers after it
        // would run past count().
        if (m_numbers.contains(openingTag) || m_numbers.contains(closingTag))
            throw std::logic_error("two tag names give the same tag (a name and the name after '/')");
        const std::size_t opening = m_numbers.size();
        m_elements.emplace(name, opening);
        m_numbers.emplace(std::move(openingTag), opening);
        m_numbers.emplace(std::move(closingTag), opening + 1);
        m_longest = std::max(m_longest, name.size() + 3);
    }
}

std::size_t MallReplyTags::number(std::string_view tag) const
{
    const auto it = m_numbers.find(tag);
    return it == m_numbers.end() ? std::string_view::npos : it->second;
}

std::pair<std::size_t, std::size_t> MallReplyTags::element(std::string_view name) const
{
    const auto it = m_elements.find(name);
    if (it == m_elements.end())
        throw std::logic_error("no such tag among those the reader looks for");
    return {it->second, it->second + 1};
}

} // namespace ordalo
