/*
 * Turns off the engine's memory statistics once per process, whichever thread calls first.
 */
#include "platform/db/SqliteEngine.h"

#include <sqlite3.h>

#include <mutex>

namespace ordalo::db {

void ConfigureSqliteEngine()
{
    static std::once_flag once;
    std::call_once(once, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
}

} // namespace ordalo::db
