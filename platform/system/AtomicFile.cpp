#include "platform/system/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ordalo {

namespace {

bool Fail(std::string* error, const std::string& what)
{
    if (error)
        *error = what + " (" + std::strerror(errno) + ")";
    return false;
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

void SyncFolder(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes, mode_t mode, std::string* error)
{
    const std::filesystem::path folder = file.parent_path();
    std::string temp = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return Fail(error, "임시 파일을 만들 수 없습니다: " + file.string());

    bool ok = ::fchmod(fd, mode) == 0 || Fail(error, "파일 모드를 정할 수 없습니다: " + temp);
    ok = ok && (WriteAll(fd, bytes) || Fail(error, "파일을 쓸 수 없습니다: " + temp));
    ok = ok && (::fsync(fd) == 0 || Fail(error, "파일을 디스크에 쓸 수 없습니다: " + temp));
    if (::close(fd) != 0 && ok)
        ok = Fail(error, "파일을 닫을 수 없습니다: " + temp);
    ok = ok && (::rename(temp.c_str(), file.c_str()) == 0 || Fail(error, "파일을 바꿀 수 없습니다: " + file.string()));
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(folder);
    return true;
}

} // namespace ordalo
