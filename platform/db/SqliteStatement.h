#pragma once

#include "platform/db/TVariant.h"

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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
    // Hands the value of column `index` of the current row to `take`, without
    // copying it: a std::int64_t, a double, a std::string_view of a text's or
    // a blob's bytes (valid until the next step), or nullptr for no value.
    template <typename Take>
    decltype(auto) readColumn(int index, Take&& take) const;

private:
    [[noreturn]] void fail() const;

    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

template <typename Take>
decltype(auto) SqliteStatement::readColumn(int index, Take&& take) const
{
    switch (sqlite3_column_type(m_stmt, index)) {
    case SQLITE_INTEGER: return take(static_cast<std::int64_t>(sqlite3_column_int64(m_stmt, index)));
    case SQLITE_FLOAT: return take(sqlite3_column_double(m_stmt, index));
    case SQLITE_NULL: return take(nullptr);
    default: {
        // Text and blobs alike keep their bytes.
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(m_stmt, index));
        const int size = sqlite3_column_bytes(m_stmt, index);
        return take(bytes ? std::string_view(bytes, static_cast<std::size_t>(size)) : std::string_view());
    }
    }
}

// EDatabaseError with the engine's last message on `db`, as a statement that
// fails raises it; without a connection, the message that it is not open.
[[noreturn]] void ThrowEngineError(sqlite3* db);
