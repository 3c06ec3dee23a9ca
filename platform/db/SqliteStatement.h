#pragma once

#include "platform/db/TVariant.h"

#include <sqlite3.h>

#include <string>

// One prepared statement of the engine, finalized when the object goes.
// Internal to the database stand-ins: nothing outside platform/db includes it.
class SqliteStatement {
public:
    // Prepares exactly one statement. EDatabaseError with the engine's
    // message when it does not compile, when the text holds no statement, or
    // when anything but blanks follows the first statement: a second
    // statement is refused, never run.
    SqliteStatement(sqlite3* db, const std::string& sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    sqlite3_stmt* get() const { return m_stmt; }
    int columnCount() const { return sqlite3_column_count(m_stmt); }
    int parameterCount() const { return sqlite3_bind_parameter_count(m_stmt); }

    // Binds a value to the 1-based parameter `index`.
    void bind(int index, const TVariant& value);
    // Runs to the next row: true when a row is ready, false when done.
    // EDatabaseError with the engine's message on failure.
    bool step();
    // The value of column `index` of the current row.
    TVariant column(int index) const;

private:
    [[noreturn]] void fail() const;

    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

// EDatabaseError with the engine's last message on `db`, as a statement that
// fails raises it; without a connection, the message that it is not open.
[[noreturn]] void ThrowEngineError(sqlite3* db);
