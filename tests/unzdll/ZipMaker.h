#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

// Real archives for the tests, written with libzip, and the few byte patches
// that turn one into a damaged or hostile archive.
namespace ordalo::test {

struct ZipEntrySpec {
    enum Kind { File, Folder, Link };
    std::string name; // the bytes as stored (CP949 stays unflagged, UTF-8 gets the flag)
    std::string data; // a link's data is its target
    Kind kind = File;
    bool stored = false;    // else deflated
    std::time_t mtime = 0;  // 0: when the archive is made
    std::string password;   // traditional encryption when set
    int host = -1;          // the host system of the external attributes; -1: libzip's (Unix, mode 0666)
    std::uint32_t mode = 0; // with `host`: the upper 16 bits of the external attributes
};

void MakeZip(const std::filesystem::path& file, const std::vector<ZipEntrySpec>& entries);

// Field offsets inside a central directory header.
inline constexpr std::size_t kCentralFlags = 8;
inline constexpr std::size_t kCentralMethod = 10;
inline constexpr std::size_t kCentralUncompressedSize = 24;

// Overwrites a 16- or 32-bit field of entry `entry`'s central header.
void PatchCentral(const std::filesystem::path& file, int entry, std::size_t field, std::uint32_t value, int width);
// Flips the first data byte of entry `entry` (a stored entry's content).
void CorruptData(const std::filesystem::path& file, int entry);

} // namespace ordalo::test
