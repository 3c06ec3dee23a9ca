#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

// What the fuzz targets share: the input as text, split in two where a
// target reads two files, and a scratch folder of the process's own for the
// readers that read files.
namespace ordalo::fuzz {

inline std::string_view InputText(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// The input split at its first form feed: the part before it and the part
// after it. Without a form feed there is no first part and the second is the
// whole input.
struct SplitInput {
    std::optional<std::string_view> first;
    std::string_view second;
};
SplitInput SplitAtFormFeed(std::string_view input);

// A folder made under $TMPDIR for this process on first use.
const std::filesystem::path& ScratchFolder();

// Writes `bytes` as the whole of `file`; aborts when it cannot, since the
// run would then test nothing.
void WriteWholeFile(const std::filesystem::path& file, std::string_view bytes);

// Aborts with `what` when `holds` is false: a broken promise of a reader is
// as much a finding as a crash.
void Require(bool holds, const char* what);

} // namespace ordalo::fuzz
