#pragma once

#include <filesystem>

namespace ordalo {

// Writes a compacted, consistent copy of the database file `source` into
// `copy`, which must not exist yet (SQLite's VACUUM INTO). The source is
// opened for writing, so that a journal left by a crash is rolled back
// first. True when the copy was written; a failed copy may leave a part of
// `copy` behind for the caller to remove.
bool VacuumInto(const std::filesystem::path& source, const std::filesystem::path& copy);

} // namespace ordalo
