#pragma once

#include <filesystem>
#include <sys/stat.h>

namespace ordalo::test {

// The permission bits of a file or folder; 0 when it is missing.
inline mode_t ModeOf(const std::filesystem::path& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

} // namespace ordalo::test
