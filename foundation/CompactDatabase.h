#pragma once

#include <filesystem>

namespace ordalo {

// The temporary copy that a compaction of `source` into `dest` writes first:
// "New" followed by the file name of `dest`, beside it. A leftover copy is
// removed before the compaction, so the copy is never the source itself:
// while that name is the source (or a link to it), one more "New" goes in
// front.
std::filesystem::path CompactionCopy(const std::filesystem::path& source, const std::filesystem::path& dest);

} // namespace ordalo
