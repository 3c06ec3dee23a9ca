#pragma once

#include <filesystem>

namespace ordalo::test {

// Makes a fresh, empty local database file from the delivered schema
// (data/schema.sql), as the build makes Ordalo.mdb.
void makeLocalDatabase(const std::filesystem::path& file);

} // namespace ordalo::test
