#pragma once

#include <string>
#include <vector>

namespace ordalo {

// The web cart of the stand-in mall's one user: lines numbered by the mall.
// Not thread-safe; the server serialises its requests.
class MallCart {
public:
    struct Line {
        long long seq = 0;
        std::string goodsCd;
        long long qty = 0;
    };

    // Adds a line; returns its number.
    long long add(const std::string& goodsCd, long long qty);
    // Sets the quantity of line `seq` holding `goodsCd`; false when there is none.
    bool modify(long long seq, const std::string& goodsCd, long long qty);
    bool remove(long long seq);
    bool holds(const std::string& goodsCd) const;
    void clear() { m_lines.clear(); }
    const std::vector<Line>& lines() const { return m_lines; }

private:
    std::vector<Line> m_lines;
    long long m_nextSeq = 1;
};

} // namespace ordalo
