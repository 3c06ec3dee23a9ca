/*
 * Builds zip archives for the tests with libzip from a list of entry specs, then edits the written
 * bytes to damage chosen entries. MakeZip must run first; PatchCentral and CorruptData load the
 * whole archive with readFile, find an entry's central directory header by walking forward from
 * the start offset held in the end record, change bytes and write them back with writeFile. u16
 * and u32 read little-endian values from the byte string, and the walk depends on the archive
 * having no comment.
 */
#include "ZipMaker.h"

#include "support/TempDir.h"

#include <zip.h>

#include <stdexcept>
#include <sys/stat.h>

namespace ordalo::test {
namespace {

unsigned u16(const std::string& b, std::size_t at)
{
    // Little-endian 16-bit read: bytes 0x34 0x12 give 0x1234.
    return static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8);
}

std::uint32_t u32(const std::string& b, std::size_t at)
{
    return u16(b, at) | (static_cast<std::uint32_t>(u16(b, at + 2)) << 16);
}

// The archives made here carry no archive comment, so the end record is the
// last 22 bytes.
std::size_t centralHeader(const std::string& bytes, int entry)
{
    // Offset 16 of the 22-byte end record holds the offset where the central directory starts.
    std::size_t at = u32(bytes, bytes.size() - 22 + 16);
    for (int i = 0; i < entry; ++i)
        at += 46 + u16(bytes, at + 28) + u16(bytes, at + 30) + u16(bytes, at + 32);
    return at;
}

} // namespace

void MakeZip(const std::filesystem::path& file, const std::vector<ZipEntrySpec>& entries)
{
    int error = 0;
    // ZIP_TRUNCATE makes an existing file at this path start empty.
    zip_t* zip = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip)
        throw std::runtime_error("cannot make the test archive");
    for (const ZipEntrySpec& e : entries) {
        zip_int64_t index;
        if (e.kind == ZipEntrySpec::Folder) {
            index = zip_dir_add(zip, e.name.c_str(), ZIP_FL_ENC_GUESS);
        } else {
            // Freep 0 leaves the buffer with the caller; libzip reads it at zip_close, while
            // `entries` is still alive.
            zip_source_t* source = zip_source_buffer(zip, e.data.data(), e.data.size(), 0);
            index = zip_file_add(zip, e.name.c_str(), source, ZIP_FL_ENC_GUESS);
        }
        if (index < 0)
            throw std::runtime_error("cannot add " + e.name);
        const auto i = static_cast<zip_uint64_t>(index);
        if (e.stored)
            zip_set_file_compression(zip, i, ZIP_CM_STORE, 0);
        if (e.mtime)
            zip_file_set_mtime(zip, i, e.mtime, 0);
        if (e.kind == ZipEntrySpec::Link)
            zip_file_set_external_attributes(zip, i, 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777u) << 16);
        // Runs after the link attributes, so an explicit host and mode replace them.
        if (e.host >= 0)
            zip_file_set_external_attributes(zip, i, 0, static_cast<zip_uint8_t>(e.host), e.mode << 16);
        if (!e.password.empty())
            zip_file_set_encryption(zip, i, ZIP_EM_TRAD_PKWARE, e.password.c_str());
    }
    // The entries are compressed, encrypted and written here, so a failure leaves no usable
    // archive.
    if (zip_close(zip) != 0)
        throw std::runtime_error("cannot write the test archive");
}

void PatchCentral(const std::filesystem::path& file, int entry, std::size_t field, std::uint32_t value, int width)
{
    std::string bytes = readFile(file);
    const std::size_t at = centralHeader(bytes, entry) + field;
    for (int i = 0; i < width; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    writeFile(file, bytes);
}

void CorruptData(const std::filesystem::path& file, int entry)
{
    std::string bytes = readFile(file);
    // Offset 42 of a central header holds the offset of the entry's local header.
    const std::size_t local = u32(bytes, centralHeader(bytes, entry) + 42);
    // The data follows the 30 fixed bytes of the local header, its name (length at offset 26) and
    // its extra field (length at 28).
    const std::size_t data = local + 30 + u16(bytes, local + 26) + u16(bytes, local + 28);
    // XOR with a nonzero constant always changes the byte.
    bytes[data] = static_cast<char>(bytes[data] ^ 0x5A);
    writeFile(file, bytes);
}

} // namespace ordalo::test
