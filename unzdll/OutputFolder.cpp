/*
 * Opens the extraction folder once and reaches each subfolder from it one component at a time.
 */
#include "unzdll/OutputFolder.h"

#include <cerrno>
#include <fcntl.h>

namespace unzdll {

OutputFolder::OutputFolder(const char* path)
    : m_root(::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
}

UniqueFd OutputFolder::openFolder(const std::vector<std::string>& folders) const
{
    // A duplicate, so the loop can replace current without closing m_root.
    UniqueFd current(::fcntl(m_root.get(), F_DUPFD_CLOEXEC, 0));
    for (const std::string& name : folders) {
        if (!current.valid())
            return {};
        if (::mkdirat(current.get(), name.c_str(), 0777) != 0 && errno != EEXIST)
            return {};
        // A link or non-folder fails here, and the invalid handle is returned after the loop or at
        // the next step.
        current = UniqueFd(::openat(current.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    }
    return current;
}

bool OutputFolder::statEntry(int dir, const std::string& name, struct stat& st)
{
    return ::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

} // namespace unzdll
