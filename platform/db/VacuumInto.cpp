/*
 * Runs VACUUM INTO on a connection of its own, binding the target path as a parameter; each step
 * runs only when the one before it succeeded.
 */
#include "platform/db/VacuumInto.h"

#include "platform/db/SqliteEngine.h"

#include <sqlite3.h>

namespace ordalo {

bool VacuumInto(const std::filesystem::path& source, const std::filesystem::path& copy)
{
    ordalo::db::ConfigureSqliteEngine();
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(source.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    sqlite3_stmt* vacuum = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "VACUUM INTO ?1", -1, &vacuum, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_bind_text(vacuum, 1, copy.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK;
    ok = ok && sqlite3_step(vacuum) == SQLITE_DONE;
    sqlite3_finalize(vacuum);
    // The close runs even after a failed step, since sqlite3_open_v2 can return a handle when it
    // fails, and a failed close alone makes the result false.
    ok = sqlite3_close(db) == SQLITE_OK && ok;
    return ok;
}

} // namespace ordalo
