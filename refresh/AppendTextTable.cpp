#include "refresh/AppendTextTable.h"

#include "foundation/Numbers.h"
#include "foundation/SqlQuoting.h"
#include "foundation/Strings.h"
#include "platform/db/ScopedTransaction.h"
#include "refresh/DeferredIndexes.h"
#include "refresh/TextTableReader.h"

#include <sqlite3.h>

#include <charconv>

namespace ordalo {
namespace {

struct Binding {
    std::size_t fileIndex;
    std::optional<std::int64_t> add;
    bool numeric; // the table's column keeps numbers as numbers
};

// The columns of a table, with whether each keeps numbers as numbers (the
// database's rule: a declared type that names no text or blob).
struct TableColumns {
    std::vector<std::string> names;
    std::vector<bool> numeric;
};

bool isNumericType(std::string type)
{
    for (char& c : type)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    const auto has = [&](const char* part) { return type.find(part) != std::string::npos; };
    if (has("INT"))
        return true;
    return !type.empty() && !has("CHAR") && !has("CLOB") && !has("TEXT") && !has("BLOB");
}

constexpr const char* kBeyondRange = "숫자 범위를 벗어납니다";

// Why a value cannot go into a numeric column as the number it reads as;
// nullptr when it can (or when it is no number and goes in as text).
const char* numberDoesNotFit(const std::string& value)
{
    const std::string trimmed = Trim(value);
    std::string_view number = trimmed;
    if (!number.empty() && number.front() == '+')
        number.remove_prefix(1);
    double real = 0;
    const char* last = number.data() + number.size();
    const auto [end, ec] = std::from_chars(number.data(), last, real);
    return ec == std::errc::result_out_of_range && end == last ? kBeyondRange : nullptr;
}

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

// The database's own words stay as they are, in brackets after ours.
std::string sqliteError(sqlite3* db)
{
    return std::string("데이터베이스에 넣을 수 없습니다 (") + sqlite3_errmsg(db) + ")";
}

bool tableColumns(sqlite3* db, const std::string& table, TableColumns& columns)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name, type FROM pragma_table_info(?1)", -1, &stmt, nullptr) != SQLITE_OK)
        return false;
    sqlite3_bind_text(stmt, 1, table.c_str(), -1, SQLITE_STATIC);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        columns.names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        const unsigned char* type = sqlite3_column_text(stmt, 1);
        columns.numeric.push_back(isNumericType(type ? reinterpret_cast<const char*>(type) : ""));
    }
    sqlite3_finalize(stmt);
    return !columns.names.empty();
}

// The number a value written as a plain whole number (IsWholeNumber, no
// blanks around it) stands for, read in one pass; nothing for any other value
// and for one beyond the range. Most values of a catalogue are such numbers.
std::optional<std::int64_t> plainWholeNumber(const std::string& value)
{
    std::int64_t number = 0;
    const char* last = value.data() + value.size();
    const auto [end, ec] = std::from_chars(value.data(), last, number);
    return ec == std::errc() && end == last ? std::optional(number) : std::nullopt;
}

// Binds `offset + value` as a number; why it cannot, or nullptr when bound.
const char* bindSum(sqlite3_stmt* stmt, int index, std::int64_t offset, const std::string& value)
{
    std::int64_t sum = 0;
    if (const auto plain = plainWholeNumber(value); plain && !__builtin_add_overflow(*plain, offset, &sum)) {
        sqlite3_bind_int64(stmt, index, sum);
        return nullptr;
    }
    const std::string number = Trim(value);
    if (!IsDecimalNumber(number))
        return "숫자가 아닙니다";
    if (const auto whole = ReadWholeNumber<std::int64_t>(number);
        whole && !__builtin_add_overflow(*whole, offset, &sum)) {
        sqlite3_bind_int64(stmt, index, sum);
        return nullptr;
    }
    const std::optional<double> real = ReadDecimalNumber(number);
    if (!real)
        return kBeyondRange;
    sqlite3_bind_double(stmt, index, *real + static_cast<double>(offset));
    return nullptr;
}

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
        return failed("열린 데이터베이스가 없습니다");

    TextTableReader reader;
    if (!reader.open(file))
        return failed(reader.error());
    TableColumns targets;
    if (!tableColumns(db, table, targets))
        return failed("데이터베이스에 " + table + " 테이블이 없습니다");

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
            return failed("파일에 " + column.name + " 열이 없습니다");
        const std::optional<std::size_t> target = findNoCase(targets.names, column.name);
        if (!target)
            return failed(table + " 테이블에 " + column.name + " 열이 없습니다");
        bindings.push_back({*source, column.add, targets.numeric[*target]});
        names += (names.empty() ? "" : ", ") + quotedIdentifier(targets.names[*target]);
    }
    if (bindings.empty())
        return failed("추가할 열이 없습니다");
    std::string placeholders;
    for (std::size_t i = 0; i < bindings.size(); ++i)
        placeholders += i ? ", ?" : "?";
    const std::string sql = "INSERT INTO " + quotedIdentifier(table) + " (" + names + ") VALUES (" + placeholders + ")";

    ScopedTransaction transaction(db);
    if (!transaction.isOpen())
        return failed(sqliteError(db));
    // An empty table has its indexes built once, after its rows.
    DeferredIndexes indexes;
    if (!indexes.Defer(db, table))
        return failed(sqliteError(db));
    Statement insert;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, insert.out(), nullptr) != SQLITE_OK)
        return failed(sqliteError(db));

    std::vector<std::optional<std::string>> row;
    while (reader.next(row)) {
        for (std::size_t i = 0; i < bindings.size(); ++i) {
            const int index = static_cast<int>(i + 1);
            const Binding& binding = bindings[i];
            const std::optional<std::string>& value = row[binding.fileIndex];
            if (!value) {
                sqlite3_bind_null(insert.get(), index);
                continue;
            }
            // A value the column cannot hold fails the file; it never goes in
            // changed.
            const char* why = nullptr;
            if (binding.add) {
                why = bindSum(insert.get(), index, *binding.add, *value);
            } else if (binding.numeric) {
                // A whole number written plainly is bound as the number the
                // column would turn it into, so the engine need not read the
                // text again.
                if (const std::optional<std::int64_t> number = plainWholeNumber(*value)) {
                    sqlite3_bind_int64(insert.get(), index, *number);
                    continue;
                }
                why = numberDoesNotFit(*value);
            }
            if (why)
                return failed(std::to_string(reader.line()) + "번째 줄: " + reader.columns()[binding.fileIndex]
                              + " 값 \"" + value->substr(0, 40) + "\"은(는) " + why);
            if (!binding.add)
                sqlite3_bind_text(insert.get(), index, value->data(), static_cast<int>(value->size()), SQLITE_STATIC);
        }
        if (sqlite3_step(insert.get()) != SQLITE_DONE)
            return failed(std::to_string(reader.line()) + "번째 줄: " + sqliteError(db));
        sqlite3_reset(insert.get());
        ++result.rows;
    }
    if (!reader.error().empty())
        return failed(reader.error());
    if (!indexes.Restore())
        return failed(sqliteError(db));
    if (!transaction.commit())
        return failed(sqliteError(db));
    result.ok = true;
    return result;
}

} // namespace ordalo
