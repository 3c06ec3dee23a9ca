#include "mall/MallReplyText.h"

namespace ordalo {

std::size_t MallReplyText::find(std::string_view needle)
{
    auto it = m_found.find(needle);
    if (it == m_found.end())
        it = m_found.emplace(std::string(needle), m_text.find(needle, m_offset)).first;
    else if (it->second != std::string_view::npos && it->second < m_offset)
        it->second = m_text.find(needle, m_offset);
    // A needle once missing stays missing: the text only shrinks from the front.
    return it->second;
}

bool MallReplyText::contains(std::string_view needle)
{
    return find(needle) != std::string_view::npos;
}

void MallReplyText::cutAfter(std::string_view needle)
{
    const std::size_t at = find(needle);
    m_offset = at == std::string_view::npos ? m_text.size() : at + needle.size();
}

std::string_view MallReplyText::group(std::string_view closing)
{
    const std::size_t at = find(closing);
    const std::size_t end = at == std::string_view::npos ? m_text.size() : at + closing.size();
    return m_text.substr(m_offset, end - m_offset);
}

} // namespace ordalo
