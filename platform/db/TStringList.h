#pragma once

#include <functional>
#include <string>
#include <vector>

// A list of text lines, as a query's statement is kept: cleared, added to
// line by line and read back whole.
class TStringList {
public:
    void Clear();
    void Add(const std::string& line);
    // The lines joined, each followed by a line break.
    std::string Text() const;
    int Count() const { return static_cast<int>(m_lines.size()); }
    const std::string& operator[](int index) const { return m_lines.at(static_cast<std::size_t>(index)); }

    // Runs after every change of the lines.
    std::function<void()> OnChange;

private:
    void changed();

    std::vector<std::string> m_lines;
};
