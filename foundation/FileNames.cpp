/*
 * Looks up a file name in a folder without regard to letter case, and checks that a name carries
 * no path parts.
 */
#include "foundation/FileNames.h"

#include "foundation/Strings.h"

#include <string>
#include <system_error>

namespace ordalo {

std::optional<std::filesystem::path> FindFileNoCase(const std::filesystem::path& folder, std::string_view name)
{
    std::error_code ec;
    if (name.empty())
        return std::nullopt;
    const std::filesystem::path exact = folder / std::string(name);
    // symlink_status lets a dangling link with the exact name still count as found.
    if (std::filesystem::exists(std::filesystem::symlink_status(exact, ec)))
        return exact;
    std::filesystem::directory_iterator it(folder, ec);
    // An unreadable folder gives nullopt, so FileInFolder falls back to folder / name.
    if (ec)
        return std::nullopt;
    for (const auto& entry : it) {
        // Directory order decides which entry wins when several differ only in case.
        if (EqualsNoCase(entry.path().filename().string(), name))
            return entry.path();
    }
    return std::nullopt;
}

std::filesystem::path FileInFolder(const std::filesystem::path& folder, std::string_view name)
{
    if (auto found = FindFileNoCase(folder, name))
        return *found;
    return folder / std::string(name);
}

bool IsBareFileName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    for (const char c : name) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F || c == '/' || c == '\\' || c == ':')
            return false;
    }
    return true;
}

} // namespace ordalo
