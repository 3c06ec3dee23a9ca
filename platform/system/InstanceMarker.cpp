#include "platform/system/InstanceMarker.h"

#include "platform/system/SettingsFolder.h"

#include <QCryptographicHash>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace ordalo {

namespace {

std::filesystem::path MarkerFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime && std::filesystem::path(runtime).is_absolute()) {
        std::error_code ec;
        if (std::filesystem::is_directory(runtime, ec))
            return std::filesystem::path(runtime) / "Ordalo";
    }
    return SettingsFolder();
}

int OpenNoFollow(const std::filesystem::path& file, int flags)
{
    int fd;
    do
        fd = ::open(file.c_str(), flags | O_CLOEXEC | O_NOFOLLOW, 0600);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// `how` is LOCK_EX to hold the marker, LOCK_SH to look for a holder: two
// starts looking at the same moment never see each other as the holder.
int LockNow(int fd, int how)
{
    int rc;
    do
        rc = ::flock(fd, how | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    return rc;
}

} // namespace

std::filesystem::path InstanceMarker::markerFile(const std::string& cls, const std::string& title)
{
    // The length of the class keeps ("ab", "c") and ("a", "bc") apart.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const std::string lengthOfClass = std::to_string(cls.size()) + ":";
    hash.addData(QByteArrayView(lengthOfClass.data(), qsizetype(lengthOfClass.size())));
    hash.addData(QByteArrayView(cls.data(), qsizetype(cls.size())));
    hash.addData(QByteArrayView(title.data(), qsizetype(title.size())));
    const QByteArray hex = hash.result().toHex().left(32);
    return MarkerFolder() / ("instance-" + hex.toStdString() + ".lock");
}

bool InstanceMarkerExists(const std::string& cls, const std::string& title)
{
    const int fd = OpenNoFollow(InstanceMarker::markerFile(cls, title), O_RDONLY);
    if (fd < 0)
        return false;
    const bool taken = LockNow(fd, LOCK_SH) != 0 && errno == EWOULDBLOCK;
    ::close(fd); // also drops the lock when we got it
    return taken;
}

InstanceMarker::InstanceMarker(const std::string& cls, const std::string& title)
{
    const std::filesystem::path file = markerFile(cls, title);
    if (!MakePrivateFolder(file.parent_path()))
        return;
    const int fd = OpenNoFollow(file, O_RDWR | O_CREAT);
    if (fd < 0)
        return;
    if (LockNow(fd, LOCK_EX) != 0) {
        ::close(fd);
        return;
    }
    m_fd = fd;
}

InstanceMarker::~InstanceMarker()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace ordalo
