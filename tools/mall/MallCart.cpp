/*
 * Keeps cart lines in a vector in the order they were added. Each line gets a number from a
 * counter that starts at 1 and only ever grows, so the number of a removed line is never handed
 * out again. modify and remove find their line by that number.
 */
#include "tools/mall/MallCart.h"

#include <algorithm>

namespace ordalo {

long long MallCart::add(const std::string& goodsCd, long long qty)
{
    m_lines.push_back(Line{m_nextSeq, goodsCd, qty});
    // Returns the number before incrementing, so the first add yields 1 and the second yields 2.
    return m_nextSeq++;
}

bool MallCart::modify(long long seq, const std::string& goodsCd, long long qty)
{
    for (Line& line : m_lines)
        if (line.seq == seq && line.goodsCd == goodsCd) {
            line.qty = qty;
            return true;
        }
    return false;
}

bool MallCart::remove(long long seq)
{
    const auto it = std::find_if(m_lines.begin(), m_lines.end(), [seq](const Line& line) { return line.seq == seq; });
    if (it == m_lines.end())
        return false;
    m_lines.erase(it);
    return true;
}

bool MallCart::holds(const std::string& goodsCd) const
{
    return std::any_of(m_lines.begin(), m_lines.end(), [&](const Line& line) { return line.goodsCd == goodsCd; });
}

} // namespace ordalo
