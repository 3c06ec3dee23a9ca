#include "foundation/CompactDatabase.h"

#include "foundation/MD_Const.h"
#include "foundation/ScreenHooks.h"
#include "platform/db/VacuumInto.h"
#include "platform/system/AtomicFile.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ordalo {

namespace {

// The busy cursor for as long as the compaction runs.
class BusyCursor {
public:
    BusyCursor() { screen::SetBusyCursor(true); }
    ~BusyCursor() { screen::SetBusyCursor(false); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// Brings the copy to the disk with the permissions of the file it replaces.
bool SealCopy(const std::filesystem::path& copy, const std::filesystem::path& source)
{
    struct stat info {};
    const int fd = ::open(copy.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = ::stat(source.c_str(), &info) == 0 && ::fchmod(fd, info.st_mode & 07777) == 0;
    ok = ::fsync(fd) == 0 && ok;
    return ::close(fd) == 0 && ok;
}

// Journals of the file that was replaced would be played back into the new one.
void RemoveSideFiles(const std::filesystem::path& dest)
{
    std::error_code ec;
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        std::filesystem::remove(dest.string() + suffix, ec);
}

} // namespace

std::filesystem::path CompactionCopy(const std::filesystem::path& source, const std::filesystem::path& dest)
{
    std::filesystem::path copy = dest.parent_path() / ("New" + dest.filename().string());
    std::error_code ec;
    while (std::filesystem::equivalent(copy, source, ec))
        copy = copy.parent_path() / ("New" + copy.filename().string());
    return copy;
}

} // namespace ordalo

bool CompactDatabase(const std::string& source, const std::string& dest)
{
    using namespace ordalo;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(source, ec))
        return false;

    BusyCursor busy;
    const std::filesystem::path copy = CompactionCopy(source, dest);
    // A copy left by an earlier failed run would make VACUUM INTO refuse.
    if (std::filesystem::symlink_status(copy, ec).type() != std::filesystem::file_type::not_found
        && !std::filesystem::remove(copy, ec))
        return false;

    if (!VacuumInto(source, copy) || !SealCopy(copy, source) || std::rename(copy.c_str(), dest.c_str()) != 0) {
        std::filesystem::remove(copy, ec);
        return false;
    }
    RemoveSideFiles(dest);
    SyncFolder(copy.parent_path());
    return true;
}
