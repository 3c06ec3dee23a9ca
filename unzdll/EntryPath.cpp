/*
 * Splits an archive entry name into its path components and refuses any name that could reach
 * outside the extraction folder.
 */
#include "unzdll/EntryPath.h"

namespace unzdll {
namespace {

bool isSeparator(char c)
{
    return c == '/' || c == '\\';
}

bool hasDrivePrefix(std::string_view name)
{
    if (name.size() < 2 || name[1] != ':')
        return false;
    const char c = name[0];
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

std::optional<EntryPath> SafeEntryPath(std::string_view name)
{
    if (name.empty() || isSeparator(name.front()) || hasDrivePrefix(name))
        return std::nullopt;
    EntryPath path;
    path.isFolder = isSeparator(name.back());
    std::size_t start = 0;
    // Runs once more at start == size, so a trailing separator yields an empty part that is
    // dropped; "a/b/" gives parts a, b with isFolder set.
    while (start <= name.size()) {
        std::size_t end = start;
        while (end < name.size() && !isSeparator(name[end]))
            ++end;
        const std::string_view part = name.substr(start, end - start);
        if (part == "..")
            return std::nullopt;
        if (!part.empty() && part != ".")
            path.parts.emplace_back(part);
        start = end + 1;
    }
    // A name of only separators and dots, such as "./", leaves nothing to name.
    if (path.parts.empty())
        return std::nullopt;
    return path;
}

} // namespace unzdll
