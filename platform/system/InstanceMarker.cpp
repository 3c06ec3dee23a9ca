#include "platform/system/InstanceMarker.h"

#include "platform/system/SettingsFolder.h"

#include <QCryptographicHash>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <unistd.h>

namespace ordalo {

namespace {

std::filesystem::path MarkerFolder(const std::string& program)
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime && std::filesystem::path(runtime).is_absolute()) {
        std::error_code ec;
        if (std::filesystem::is_directory(runtime, ec))
            return std::filesystem::path(runtime) / program;
    }
    return SettingsFolder(program);
}

int OpenNoFollow(const std::filesystem::path& file, int flags)
{
    int fd;
    do
        fd = ::open(file.c_str(), flags | O_CLOEXEC | O_NOFOLLOW, 0600);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// A write lock over the whole file. Such a lock belongs to the process, not
// to the open file: a child forked while the mark is held (the browser engine
// forks its helpers) never keeps it alive after the holder has died.
struct flock WholeFile()
{
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return lock;
}

// The marks this process holds. The process never opens the file of one of
// them a second time: closing any descriptor of a file drops the process's
// record lock on it.
std::mutex heldMutex;
std::set<std::filesystem::path> heldMarks;

} // namespace

std::filesystem::path InstanceMarker::markerFile(const std::string& program, const std::string& cls,
                                                 const std::string& title)
{
    // The length of the class keeps ("ab", "c") and ("a", "bc") apart.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const std::string lengthOfClass = std::to_string(cls.size()) + ":";
    hash.addData(QByteArrayView(lengthOfClass.data(), qsizetype(lengthOfClass.size())));
    hash.addData(QByteArrayView(cls.data(), qsizetype(cls.size())));
    hash.addData(QByteArrayView(title.data(), qsizetype(title.size())));
    const QByteArray hex = hash.result().toHex().left(32);
    return MarkerFolder(program) / ("instance-" + hex.toStdString() + ".lock");
}

std::optional<pid_t> InstanceMarkerHolder(const std::string& program, const std::string& cls, const std::string& title)
{
    const std::filesystem::path file = InstanceMarker::markerFile(program, cls, title);
    const std::lock_guard guard(heldMutex);
    if (heldMarks.count(file))
        return ::getpid();
    const int fd = OpenNoFollow(file, O_RDONLY);
    if (fd < 0)
        return std::nullopt;
    struct flock lock = WholeFile();
    const bool found = ::fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    ::close(fd);
    return found ? std::optional<pid_t>(lock.l_pid) : std::nullopt;
}

bool InstanceMarkerExists(const std::string& program, const std::string& cls, const std::string& title)
{
    return InstanceMarkerHolder(program, cls, title).has_value();
}

InstanceMarker::InstanceMarker(const std::string& program, const std::string& cls, const std::string& title)
{
    const std::filesystem::path file = markerFile(program, cls, title);
    const std::lock_guard guard(heldMutex);
    if (heldMarks.count(file) || !MakePrivateFolder(file.parent_path()))
        return;
    const int fd = OpenNoFollow(file, O_RDWR | O_CREAT);
    if (fd < 0)
        return;
    struct flock lock = WholeFile();
    int rc;
    do
        rc = ::fcntl(fd, F_SETLK, &lock);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        ::close(fd);
        return;
    }
    m_fd = fd;
    m_file = file;
    heldMarks.insert(file);
}

InstanceMarker::~InstanceMarker()
{
    if (m_fd < 0)
        return;
    const std::lock_guard guard(heldMutex);
    heldMarks.erase(m_file);
    ::close(m_fd); // drops the lock
}

} // namespace ordalo
