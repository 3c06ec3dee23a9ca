/*
 * Reads a zip archive's end record and central directory straight from the file with pread,
 * filling the component's EOCH and FileList. SetZipFileName resets that state, checks the drive,
 * creates a missing archive as the empty one and then calls ReadCentralDirectory. That call finds
 * the end record with FindEOCD and reads each entry with ReadCentralHeaders. Every multi-byte
 * field is little-endian and is read byte by byte. Each failure throws and leaves FileList empty.
 */
#include "foundation/zip/Zip.h"

#include "foundation/zip/ZipDlls.h"
#include "unzdll/EntryName.h"
#include "unzdll/UniqueFd.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <system_error>
#include <unistd.h>

namespace {

// Signatures that begin the end record and each central header.
constexpr std::uint8_t kEndSignature[4] = {0x50, 0x4B, 0x05, 0x06};
constexpr std::uint8_t kCentralSignature[4] = {0x50, 0x4B, 0x01, 0x02};
// Sizes of the fixed parts of the two records; names, extras and comments follow them.
constexpr std::int64_t kEndRecordSize = 22;
constexpr std::int64_t kCentralHeaderSize = 46;
// How far back from the end of the file FindEOCD searches for the end record.
constexpr std::int64_t kEndSearchSpan = 65535;
// A disk number above this marks the end record as not valid.
constexpr unsigned kMaxDiskNumber = 1000;
// General-purpose flag bit 11: the name and comment are UTF-8.
constexpr std::uint16_t kUtf8Flag = 0x0800;

// A little-endian 16-bit field; u32 joins two such halves, low one first.
unsigned u16(const std::uint8_t* p)
{
    return p[0] | (p[1] << 8);
}
std::uint32_t u32(const std::uint8_t* p)
{
    return u16(p) | (static_cast<std::uint32_t>(u16(p + 2)) << 16);
}

// Reads exactly `size` bytes at `offset`; false on a short read or an error.
bool readAt(int fd, std::int64_t offset, void* buffer, std::size_t size)
{
    // A directory size larger than the end position gives a negative start, which is refused here
    // before pread sees it.
    if (offset < 0)
        return false;
    auto* out = static_cast<char*>(buffer);
    while (size > 0) {
        const ssize_t n = ::pread(fd, out, size, offset);
        // An interrupted read is retried; end of file (0 bytes) or any other error fails the whole
        // read.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        out += n;
        offset += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool readText(int fd, std::int64_t offset, std::size_t size, std::string& text)
{
    // The text is sized first so the bytes land straight in its buffer; after a failed read it may
    // hold part of the data.
    text.assign(size, '\0');
    return readAt(fd, offset, text.data(), size);
}

std::string notValid(const std::string& path)
{
    return "\"" + path + "\"\nis not a valid Zip file.";
}

// The volume behind the path must answer; the path itself need not exist yet.
void checkDrive(const std::string& path)
{
    // Walks up from the absolute path to its nearest existing ancestor and asks statvfs about
    // that; e.g. /mnt/x/new.zip where only /mnt/x exists probes /mnt/x.
    std::error_code ec;
    std::filesystem::path probe = std::filesystem::absolute(path, ec);
    while (!ec && !probe.empty() && !std::filesystem::exists(probe, ec) && probe.has_relative_path())
        probe = probe.parent_path();
    struct statvfs info;
    if (ec || probe.empty() || ::statvfs(probe.c_str(), &info) != 0)
        throw ZipException("Unable to access the selected drive!");
}

// A missing archive becomes the empty one. O_EXCL never writes through a
// link that points elsewhere.
void createEmptyArchive(const std::string& path)
{
    struct stat st;
    // An existing regular file is used as it is; anything else goes on to open, which fails on any
    // existing entry.
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        return;
    // The empty archive is only an end record: the signature, then zeros for the entry counts,
    // sizes and comment length.
    std::uint8_t empty[kEndRecordSize] = {};
    std::copy(std::begin(kEndSignature), std::end(kEndSignature), empty);
    unzdll::UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    // Success needs the full write and a successful close as well.
    const bool written = fd.valid() && ::write(fd.get(), empty, sizeof empty) == static_cast<ssize_t>(sizeof empty)
        && ::close(fd.release()) == 0;
    if (!written)
        throw ZipException("Unable to create \n\"" + path + "\"");
}

} // namespace

TZip::TZip() = default;

TZip::~TZip()
{
    // The library is process-wide, so this unloads it for every user, not only this component.
    FreeZipDlls();
}

void TZip::SetZipFileName(const std::string& Value)
{
    // The previous archive's state goes first, so a throw below leaves an empty directory and an
    // end record holding only the signature.
    Password.clear();
    OemNames = false;
    EOCH = TEOCHInfo{};
    std::copy(std::begin(kEndSignature), std::end(kEndSignature), EOCH.EndRecord.begin());
    FileList.clear();
    m_zipFileName = Value;
    // With an empty name no file is touched, but OnContentsChanged still reports the now empty
    // directory.
    if (!Value.empty()) {
        checkDrive(Value);
        createEmptyArchive(Value);
        ReadCentralDirectory();
    }
    if (OnContentsChanged)
        OnContentsChanged(*this);
}

TFileInfo TZip::GetFileInfo(std::int32_t Index) const
{
    if (Index < 0 || Index >= GetCount())
        throw ZipException("Index range error");
    return FileList[static_cast<std::size_t>(Index)];
}

std::string TZip::ConvertName(const std::string& Text) const
{
    return Text;
}

void TZip::ReadCentralDirectory()
{
    FileList.clear();
    if (m_zipFileName.empty())
        return;
    // An archive that cannot be opened throws std::runtime_error, not ZipException.
    const unzdll::UniqueFd fd(::open(m_zipFileName.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat st;
    if (!fd.valid() || ::fstat(fd.get(), &st) != 0)
        throw std::runtime_error("압축 파일을 열 수 없습니다: \"" + m_zipFileName + "\"");
    const std::int64_t endPos = FindEOCD(fd.get(), st.st_size);
    // The 22 bytes of the end record are kept in EOCH exactly as read.
    if (endPos < 0 || !readAt(fd.get(), endPos, EOCH.EndRecord.data(), EOCH.EndRecord.size()))
        throw ZipException(notValid(m_zipFileName));
    EOCH.EndPos = endPos;
    const std::uint8_t* end = EOCH.EndRecord.data();
    // Offsets 4 and 6 hold the disk numbers; either one above 1000 rejects the archive.
    if (u16(end + 4) > kMaxDiskNumber || u16(end + 6) > kMaxDiskNumber)
        throw ZipException(notValid(m_zipFileName));
    std::string comment;
    // The archive comment follows the record, its length at offset 20; a comment cut short by the
    // end of the file is dropped instead of failing.
    if (!readText(fd.get(), endPos + kEndRecordSize, u16(end + 20), comment))
        comment.clear();
    EOCH.ZipComment = ConvertName(unzdll::EntryText(comment, false));
    // Offset 10 holds the total entry count; zero ends here with FileList empty.
    if (u16(end + 10) == 0)
        return;
    if (!ReadCentralHeaders(fd.get())) {
        FileList.clear();
        throw ZipException("Error reading CentralFileHeader.");
    }
}

// The end record nearest to the end of the file, within the last 65535 bytes;
// -1 when there is none.
std::int64_t TZip::FindEOCD(int fd, std::int64_t size) const
{
    // Fast path: an end record without a comment starts exactly 22 bytes before the end.
    if (size < kEndRecordSize)
        return -1;
    std::uint8_t tail[4];
    if (readAt(fd, size - kEndRecordSize, tail, sizeof tail) && std::equal(tail, tail + 4, kEndSignature))
        return size - kEndRecordSize;
    // Otherwise the last span bytes are searched backwards, so the record nearest the end wins;
    // e.g. a 100-byte file reads all 100 bytes and tests positions 78 down to 0.
    const std::int64_t span = std::min(size, kEndSearchSpan);
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(span));
    if (!readAt(fd, size - span, buffer.data(), buffer.size()))
        return -1;
    for (std::int64_t i = span - kEndRecordSize; i >= 0; --i) {
        if (std::equal(kEndSignature, kEndSignature + 4, buffer.begin() + i))
            return size - span + i;
    }
    return -1;
}

// Reads the headers from the end record's position back by the directory's
// size; the stored offset is not used, so data in front of the archive does
// no harm.
bool TZip::ReadCentralHeaders(int fd)
{
    const std::uint8_t* end = EOCH.EndRecord.data();
    // Offset 12 holds the directory size; e.g. an end record at 5000 with size 460 puts the first
    // header at 4540.
    std::int64_t pos = EOCH.EndPos - static_cast<std::int64_t>(u32(end + 12));
    const unsigned total = u16(end + 10);
    for (unsigned i = 0; i < total; ++i) {
        TFileInfo info;
        std::uint8_t* header = info.CentralHeader.data();
        if (!readAt(fd, pos, header, kCentralHeaderSize) || !std::equal(header, header + 4, kCentralSignature))
            return false;
        // Only the first entry sets OemNames: host byte 0 or 6 always, host 11 only with version
        // byte 50.
        if (i == 0) {
            const unsigned version = header[4];
            const unsigned host = header[5];
            OemNames = host == 0 || host == 6 || (host == 11 && version == 50);
        }
        // Name, extra and comment lengths sit at offsets 28, 30 and 32, and the three fields
        // follow the fixed header in that order.
        const std::size_t nameLength = u16(header + 28);
        const std::size_t extraLength = u16(header + 30);
        const std::size_t commentLength = u16(header + 32);
        pos += kCentralHeaderSize;
        std::string name;
        std::string comment;
        if (!readText(fd, pos, nameLength, name) || !readText(fd, pos + nameLength, extraLength, info.ExtraField)
            || !readText(fd, pos + nameLength + extraLength, commentLength, comment))
            return false;
        pos += nameLength + extraLength + commentLength;
        // Flag bit 11 decides the decoding of both the name and the comment.
        const bool utf8 = (u16(header + 8) & kUtf8Flag) != 0;
        info.FileName = ConvertName(unzdll::EntryText(name, utf8));
        // FileName separates folders with a backslash, whatever the archive uses.
        std::replace(info.FileName.begin(), info.FileName.end(), '/', '\\');
        info.FileComment = ConvertName(unzdll::EntryText(comment, utf8));
        info.Encrypted = (u16(header + 8) & 1) != 0;
        FileList.push_back(std::move(info));
    }
    return true;
}
