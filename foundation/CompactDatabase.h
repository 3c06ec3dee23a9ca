#pragma once

#include <filesystem>

namespace ordalo {

// The temporary copy that a compaction into `dest` writes first: "New"
// followed by the file name of `dest`, beside it.
std::filesystem::path CompactionCopy(const std::filesystem::path& dest);

} // namespace ordalo
