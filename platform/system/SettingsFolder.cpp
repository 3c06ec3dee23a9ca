/*
 * Derives the home folder, the settings base and a program's folder as a chain, each step
 * preferring an absolute environment value and falling back otherwise. An empty path means
 * "unknown" and is passed on unchanged instead of being joined, so callers test for emptiness.
 * MakePrivateFolder creates the last level of a folder with mode 0700.
 */
#include "platform/system/SettingsFolder.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace ordalo {

namespace {

std::filesystem::path AbsoluteFromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    // Unset, empty or relative values all give an empty path, which makes each caller take its
    // fallback.
    if (!value || !*value)
        return {};
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path();
}

} // namespace

std::filesystem::path HomeFolder()
{
    std::filesystem::path home = AbsoluteFromEnvironment("HOME");
    if (!home.empty())
        return home;
    // sysconf returns -1 when the system sets no size, so 16384 bytes are used then.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // The entry is looked up for the effective user; no entry or no home field gives an empty
    // path.
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
}

std::filesystem::path ConfigHome()
{
    const std::filesystem::path base = AbsoluteFromEnvironment("XDG_CONFIG_HOME");
    if (!base.empty())
        return base;
    const std::filesystem::path home = HomeFolder();
    // An unknown home stays empty instead of becoming the relative path ".config".
    return home.empty() ? home : home / ".config";
}

std::filesystem::path SettingsFolder(std::string_view program)
{
    const std::filesystem::path base = ConfigHome();
    return base.empty() ? base : base / program;
}

bool MakePrivateFolder(const std::filesystem::path& folder)
{
    if (folder.empty())
        return false;
    std::error_code ec;
    // An existing folder is accepted as it is; its mode is not changed.
    if (std::filesystem::is_directory(folder, ec))
        return true;
    if (folder.has_parent_path())
        std::filesystem::create_directories(folder.parent_path(), ec);
    // EEXIST is tolerated because the folder may appear between the check and mkdir. The last
    // is_directory test rejects a file of that name. The umask can only narrow 0700.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    return std::filesystem::is_directory(folder, ec);
}

} // namespace ordalo
