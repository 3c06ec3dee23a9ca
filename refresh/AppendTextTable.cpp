#include "refresh/AppendTextTable.h"

#include "foundation/Text.h"
#include "refresh/TextTableReader.h"

#include <charconv>
#include <sqlite3.h>

namespace ordalo {
namespace {

struct Binding {
    std::size_t fileIndex;
    std::optional<std::int64_t> add;
};

std::string quotedIdentifier(const std::string& name)
{
    return std::string(1, '"').append(DoubledDoubleQuotes(name)).append(1, '"');
}

std::optional<std::size_t> findNoCase(const std::vector<std::string>& names, const std::string& name)
{
    for (std::size_t i = 0; i < names.size(); ++i)
        if (EqualsNoCase(names[i], name))
            return i;
    return std::nullopt;
}

std::string sqliteError(sqlite3* db)
{
    return sqlite3_errmsg(db);
}

bool tableColumns(sqlite3* db, const std::string& table, std::vector<std::string>& columns)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info(?1)", -1, &stmt, nullptr) != SQLITE_OK)
        return false;
    sqlite3_bind_text(stmt, 1, table.c_str(), -1, SQLITE_STATIC);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    return !columns.empty();
}

// Binds `offset + value` as a number; false when the value is not a decimal.
bool bindSum(sqlite3_stmt* stmt, int index, std::int64_t offset, const std::string& value)
{
    const std::string number = Trim(value);
    if (!IsDecimalNumber(number))
        return false;
    const char* first = number.data();
    const char* last = first + number.size();
    std::int64_t whole = 0;
    std::int64_t sum = 0;
    const auto [end, ec] = std::from_chars(first, last, whole);
    if (ec == std::errc() && end == last && !__builtin_add_overflow(whole, offset, &sum))
        return sqlite3_bind_int64(stmt, index, sum) == SQLITE_OK;
    double real = 0;
    std::from_chars(first, last, real);
    return sqlite3_bind_double(stmt, index, real + static_cast<double>(offset)) == SQLITE_OK;
}

// Rolls the savepoint back unless the append is committed.
class Savepoint {
public:
    explicit Savepoint(sqlite3* db) : m_db(db)
    {
        m_open = sqlite3_exec(m_db, "SAVEPOINT text_append", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~Savepoint()
    {
        if (m_open)
            sqlite3_exec(m_db, "ROLLBACK TO text_append; RELEASE text_append", nullptr, nullptr, nullptr);
    }
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;

    bool isOpen() const { return m_open; }
    bool commit()
    {
        m_open = sqlite3_exec(m_db, "RELEASE text_append", nullptr, nullptr, nullptr) != SQLITE_OK;
        return !m_open;
    }

private:
    sqlite3* m_db;
    bool m_open = false;
};

class Statement {
public:
    ~Statement() { sqlite3_finalize(m_stmt); }
    sqlite3_stmt** out() { return &m_stmt; }
    sqlite3_stmt* get() const { return m_stmt; }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

} // namespace

AppendResult AppendTextTable(sqlite3* db, const std::string& table, const std::filesystem::path& file,
                             const std::vector<AppendColumn>& columns)
{
    AppendResult result;
    const std::string fileName = file.filename().string();
    const auto failed = [&](const std::string& why) {
        result.ok = false;
        result.rows = 0;
        result.error = fileName + ": " + why;
        return result;
    };
    if (!db)
        return failed("no database is open");

    TextTableReader reader;
    if (!reader.open(file))
        return failed(reader.error());
    std::vector<std::string> targets;
    if (!tableColumns(db, table, targets))
        return failed("the database has no table " + table);

    // Which file column goes into which table column.
    std::vector<Binding> bindings;
    std::string names;
    const std::vector<AppendColumn> everyColumn = [&] {
        std::vector<AppendColumn> all;
        for (const std::string& name : reader.columns())
            all.emplace_back(name);
        return all;
    }();
    for (const AppendColumn& column : columns.empty() ? everyColumn : columns) {
        const std::optional<std::size_t> source = findNoCase(reader.columns(), column.name);
        if (!source)
            return failed("the file has no column " + column.name);
        const std::optional<std::size_t> target = findNoCase(targets, column.name);
        if (!target)
            return failed("table " + table + " has no column " + column.name);
        bindings.push_back({*source, column.add});
        names += (names.empty() ? "" : ", ") + quotedIdentifier(targets[*target]);
    }
    if (bindings.empty())
        return failed("no column to append");
    std::string placeholders;
    for (std::size_t i = 0; i < bindings.size(); ++i)
        placeholders += i ? ", ?" : "?";
    const std::string sql =
        "INSERT INTO " + quotedIdentifier(table) + " (" + names + ") VALUES (" + placeholders + ")";

    Savepoint savepoint(db);
    if (!savepoint.isOpen())
        return failed(sqliteError(db));
    Statement insert;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, insert.out(), nullptr) != SQLITE_OK)
        return failed(sqliteError(db));

    std::vector<std::optional<std::string>> row;
    while (reader.next(row)) {
        for (std::size_t i = 0; i < bindings.size(); ++i) {
            const int index = static_cast<int>(i + 1);
            const std::optional<std::string>& value = row[bindings[i].fileIndex];
            if (!value) {
                sqlite3_bind_null(insert.get(), index);
            } else if (!bindings[i].add) {
                sqlite3_bind_text(insert.get(), index, value->data(), static_cast<int>(value->size()), SQLITE_STATIC);
            } else if (!bindSum(insert.get(), index, *bindings[i].add, *value)) {
                return failed("line " + std::to_string(reader.line()) + ": " + reader.columns()[bindings[i].fileIndex]
                              + " \"" + value->substr(0, 40) + "\" is not a number");
            }
        }
        if (sqlite3_step(insert.get()) != SQLITE_DONE)
            return failed("line " + std::to_string(reader.line()) + ": " + sqliteError(db));
        sqlite3_reset(insert.get());
        ++result.rows;
    }
    if (!reader.error().empty())
        return failed(reader.error());
    if (!savepoint.commit())
        return failed(sqliteError(db));
    result.ok = true;
    return result;
}

} // namespace ordalo
