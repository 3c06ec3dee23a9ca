/*
 * Creates database files from the schema in the source tree and reads query results back as one
 * joined string, each call opening and closing its own SQLite connection.
 */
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
    // Removing first makes sqlite3_open create a new file instead of running the schema over an
    // existing one.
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

std::string queryRows(const std::filesystem::path& file, const std::string& sql)
{
    sqlite3* db = nullptr;
    // Opened read-write without SQLITE_OPEN_CREATE, so a missing file fails here instead of
    // becoming an empty database; the busy timeout waits up to 2 seconds for another connection's
    // lock.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + file.string());
    }
    sqlite3_busy_timeout(db, 2000);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        const std::string problem = sqlite3_errmsg(db);
        sqlite3_close(db);
        throw std::runtime_error(problem);
    }
    std::string result;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        if (!result.empty())
            result += "|";
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            if (i > 0)
                result += ":";
            // A NULL column adds nothing between its colons: rows (1,'a') and (2,NULL) give
            // "1:a|2:".
            if (const unsigned char* text = sqlite3_column_text(statement, i))
                result += reinterpret_cast<const char*>(text);
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return result;
}

} // namespace ordalo::test
