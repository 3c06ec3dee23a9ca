/*
 * Writes one extracted file under a temporary name created in the target's folder, then gives it
 * the archived time and renames it over the target. Calls go open, write, then commit. discard
 * closes the handle and unlinks the temporary, and the destructor calls it, so a file never
 * committed leaves nothing behind.
 */
#include "unzdll/OutputFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>

namespace unzdll {

OutputFile::OutputFile(int dir, std::string name, bool ownerMayRun)
    : m_dir(dir)
    , m_name(std::move(name))
    , m_ownerMayRun(ownerMayRun)
{
}

OutputFile::~OutputFile()
{
    discard();
}

bool OutputFile::open()
{
    static std::minstd_rand random(std::random_device{}());
    // The process's umask applies as to any new file.
    const mode_t mode = m_ownerMayRun ? 0766 : 0666;
    // O_EXCL makes a taken name fail with EEXIST, which retries with a fresh random name, up to 16
    // times; any other error gives up at once.
    for (int attempt = 0; attempt < 16; ++attempt) {
        char name[32];
        std::snprintf(name, sizeof name, ".unzdll-%08x", static_cast<unsigned>(random()));
        m_fd = UniqueFd(::openat(m_dir, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (m_fd.valid()) {
            m_tempName = name;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool OutputFile::write(const char* data, std::size_t size)
{
    while (size > 0) {
        // A short write is resumed from where it stopped, and EINTR retries.
        const ssize_t n = ::write(m_fd.get(), data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool OutputFile::commit(std::time_t mtime)
{
    const struct timespec times[2] = {{mtime, 0}, {mtime, 0}};
    if (::futimens(m_fd.get(), times) != 0)
        return false;
    if (::close(m_fd.release()) != 0)
        return false;
    if (::renameat(m_dir, m_tempName.c_str(), m_dir, m_name.c_str()) != 0)
        return false;
    // Clearing the name stops the destructor's discard from unlinking what now holds that name.
    m_tempName.clear();
    return true;
}

void OutputFile::discard()
{
    m_fd.reset();
    if (!m_tempName.empty())
        ::unlinkat(m_dir, m_tempName.c_str(), 0);
    m_tempName.clear();
}

} // namespace unzdll
