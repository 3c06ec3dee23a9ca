#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace ordalo {

// One column taken from a catalogue text file: the file's column and the
// table's column of the same name (letter case ignored on both sides).
struct AppendColumn {
    AppendColumn(std::string columnName, std::optional<std::int64_t> addend = std::nullopt)
        : name(std::move(columnName))
        , add(addend)
    {
    }

    std::string name;
    // When set, the value is taken as a number and this is added to it, as
    // "1000000000 + Goods_CD" does; an empty value stays empty, and a value
    // that is not a decimal number, or is beyond a number's range, fails the
    // whole append.
    std::optional<std::int64_t> add;
};

struct AppendResult {
    bool ok = false;
    long long rows = 0; // rows appended (0 when the append failed: none remain)
    std::string error;  // why it failed, naming the file and the line
};

// Appends every row of the catalogue text file `file` (read by TextTableReader)
// to `table` of the open database `db`: the stand-in for the text driver's
// "INSERT INTO table (columns) SELECT columns FROM [Text;...].[file]".
//
// `columns` names the columns taken; an empty list takes every column of the
// file, each into the table's column of that name. The append fails as a whole
// when the file cannot be read or has a malformed row, when a column named
// here is missing from the file, when a column taken is not a column of the
// table, when a value is a number beyond the range that a numeric column
// holds (a double's), or when the database refuses a row. It runs in one transaction (a
// savepoint, so it also nests in a transaction of the caller) with one
// prepared statement; a failure rolls every row of the file back.
AppendResult AppendTextTable(sqlite3* db, const std::string& table, const std::filesystem::path& file,
                             const std::vector<AppendColumn>& columns);

} // namespace ordalo
