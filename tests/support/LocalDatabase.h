#pragma once

#include <filesystem>
#include <string>

namespace ordalo::test {

// Makes a fresh, empty local database file from the delivered schema
// (data/schema.sql), as the build makes Ordalo.mdb.
void makeLocalDatabase(const std::filesystem::path& file);

// The rows of a query on a database file, through a connection of its own:
// each row's columns joined by ":", rows by "|". Throws std::runtime_error
// when the file cannot be opened or the query is not valid.
std::string queryRows(const std::filesystem::path& file, const std::string& sql);

} // namespace ordalo::test
