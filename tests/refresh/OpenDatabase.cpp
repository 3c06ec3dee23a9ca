/*
 * Implements the test database wrapper. The constructor builds Ordalo.mdb with makeLocalDatabase
 * and opens a single SQLite connection, which exec, rows and count all share until the destructor
 * closes it.
 */
#include "OpenDatabase.h"

#include "foundation/Cp949.h"
#include "support/LocalDatabase.h"

#include <sqlite3.h>

#include <stdexcept>

namespace ordalo::test {

OpenDatabase::OpenDatabase()
{
    makeLocalDatabase(databaseFile());
    // A database that cannot be opened fails the fixture at once instead of letting later queries
    // fail.
    if (sqlite3_open(databaseFile().c_str(), &m_db) != SQLITE_OK)
        throw std::runtime_error("cannot open the test database");
}

OpenDatabase::~OpenDatabase()
{
    sqlite3_close(m_db);
}

bool OpenDatabase::exec(const std::string& sql)
{
    return sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::vector<std::string> OpenDatabase::rows(const std::string& sql)
{
    std::vector<std::string> result;
    sqlite3_stmt* stmt = nullptr;
    // An invalid query throws SQLite's error text, so a typo in a test shows up as an error rather
    // than as an empty result.
    if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(m_db));
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        std::string row;
        for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
            const unsigned char* text = sqlite3_column_text(stmt, i);
            // Values are joined with '|', and a missing value is written as the word NULL; for
            // example, the row (1, NULL) becomes "1|NULL".
            row += (i ? "|" : "") + (text ? std::string(reinterpret_cast<const char*>(text)) : "NULL");
        }
        result.push_back(row);
    }
    sqlite3_finalize(stmt);
    return result;
}

int OpenDatabase::count(const std::string& table)
{
    // Takes the single cell of count(*) and parses it; at(0) throws if no row came back.
    return std::stoi(rows("SELECT count(*) FROM " + table).at(0));
}

void OpenDatabase::writeCatalogueFile(const std::string& name, const std::string& utf8) const
{
    // The text is converted from UTF-8 to CP949 before it is written, so Korean text goes through
    // the import's own decoding.
    writeFile(m_dir / name, Utf8ToCp949(utf8));
}

} // namespace ordalo::test
