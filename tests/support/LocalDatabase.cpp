#include "LocalDatabase.h"

#include "TempDir.h"

#include <sqlite3.h>

#include <stdexcept>

namespace ordalo::test {

void makeLocalDatabase(const std::filesystem::path& file)
{
    const std::string schema = readFile(std::filesystem::path(ORDALO_SOURCE_DIR) / "data" / "schema.sql");
    if (schema.empty())
        throw std::runtime_error("data/schema.sql is missing");
    std::filesystem::remove(file);
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot make " + file.string());
    }
    char* message = nullptr;
    const int rc = sqlite3_exec(db, schema.c_str(), nullptr, nullptr, &message);
    const std::string error = message ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        throw std::runtime_error("schema: " + error);
}

} // namespace ordalo::test
