/*
 * Keeps the lines in order and runs OnChange after every Clear or Add, even a Clear of an empty
 * list; Text ends each line with a line break.
 */
#include "platform/db/TStringList.h"

void TStringList::Clear()
{
    m_lines.clear();
    changed();
}

void TStringList::Add(const std::string& line)
{
    m_lines.push_back(line);
    changed();
}

std::string TStringList::Text() const
{
    std::string text;
    for (const std::string& line : m_lines)
        text += line + "\n";
    return text;
}

void TStringList::changed()
{
    if (OnChange)
        OnChange();
}
