#include "mall/MallReplyText.h"

#include "foundation/Text.h"

namespace ordalo {

std::size_t MallReplyText::find(std::string_view needle)
{
    if (!m_remember)
        return m_text.find(needle, m_offset);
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

MallReplyText MallReplyText::group(std::string_view closing)
{
    const std::size_t at = find(closing);
    const std::size_t end = at == std::string_view::npos ? m_text.size() : at + closing.size();
    return MallReplyText(m_text.substr(m_offset, end - m_offset), false);
}

std::string MallReplyText::value(std::string_view tag)
{
    const std::string open = "<" + std::string(tag) + ">";
    const std::string close = "</" + std::string(tag) + ">";
    return value(open, close);
}

std::string MallReplyText::value(std::string_view open, std::string_view close)
{
    return Trim(rawValue(open, close));
}

std::string_view MallReplyText::rawValue(std::string_view open, std::string_view close)
{
    const std::string_view text = remaining();
    const std::size_t openAt = find(open);
    const std::size_t closeAt = find(close);
    // Positions relative to the remaining text. A missing opening tag counts
    // as found just before the text, so the value then starts at byte
    // len(open) - 1 (0-based): the mall's rule, kept as it reads replies.
    const std::size_t start = openAt == std::string_view::npos ? open.size() - 1 : openAt - m_offset + open.size();
    if (closeAt == std::string_view::npos || closeAt - m_offset <= start || start >= text.size())
        return {};
    return text.substr(start, closeAt - m_offset - start);
}

} // namespace ordalo
