#pragma once

#include "support/LocalDatabase.h"

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace ordalo::test {

// A local database file made from the delivered schema, opened with plain
// sqlite3: runs the statements that the code under test hands out and reads
// tables back as text.
class SqliteFile {
public:
    explicit SqliteFile(const std::filesystem::path& file)
    {
        makeLocalDatabase(file);
        if (sqlite3_open(file.c_str(), &m_db) != SQLITE_OK)
            throw std::runtime_error("cannot open " + file.string());
    }
    ~SqliteFile() { sqlite3_close(m_db); }
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    // Runs one statement as the data module does: true when it ran. The
    // whole text must be one statement; a second one is refused.
    bool exec(const std::string& sql)
    {
        executed.push_back(sql);
        sqlite3_stmt* statement = nullptr;
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), static_cast<int>(sql.size()), &statement, &tail) != SQLITE_OK)
            return false;
        const bool single = tail == nullptr || std::string(tail).find_first_not_of(" \t\r\n;") == std::string::npos;
        const int rc = single ? sqlite3_step(statement) : SQLITE_MISUSE;
        sqlite3_finalize(statement);
        return rc == SQLITE_DONE || rc == SQLITE_ROW;
    }

    // Every row of a query, each column as text ("NULL" for a null value).
    std::vector<std::vector<std::string>> rows(const std::string& sql)
    {
        std::vector<std::vector<std::string>> result;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("bad query: ") + sqlite3_errmsg(m_db));
        while (sqlite3_step(statement) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                const auto* text = sqlite3_column_text(statement, i);
                row.push_back(text ? std::string(reinterpret_cast<const char*>(text),
                                                 static_cast<std::size_t>(sqlite3_column_bytes(statement, i)))
                                   : std::string("NULL"));
            }
            result.push_back(std::move(row));
        }
        sqlite3_finalize(statement);
        return result;
    }

    // The single value of a one-row, one-column query.
    std::string value(const std::string& sql)
    {
        const auto result = rows(sql);
        return result.empty() || result[0].empty() ? std::string() : result[0][0];
    }

    std::vector<std::string> executed;

private:
    sqlite3* m_db = nullptr;
};

} // namespace ordalo::test
