#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace ordalo {

// Replaces `file` with `bytes` so that a reader (or a crash) sees either the
// old file whole or the new one whole: the bytes go to a hidden temporary file
// in the same folder, reach the disk, get `mode` (umask does not apply) and
// are renamed over `file`. On failure `file` is untouched, the temporary file
// is gone, and `error` (when given) says why.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes, mode_t mode,
                         std::string* error = nullptr);

// Flushes a folder's entries (a rename or a removal in it) to the disk.
void SyncFolder(const std::filesystem::path& folder);

} // namespace ordalo
