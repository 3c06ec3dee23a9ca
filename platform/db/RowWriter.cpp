/*
 * Writes the changed cells of one edited result row back to their source tables inside one
 * savepoint. WriteChangedRow groups the changed columns by database and table. For each table,
 * locateRow finds the row's rowid by matching every column of that table the result holds against
 * its loaded value, and an UPDATE then sets the changed columns on that rowid. Any failure throws
 * EDatabaseError before the commit, and the ScopedTransaction destructor then rolls back the
 * updates of every table.
 */
#include "platform/db/RowWriter.h"

#include "platform/db/EDatabaseError.h"
#include "platform/db/ScopedTransaction.h"
#include "platform/db/SqliteStatement.h"

#include <map>
#include <set>
#include <utility>

namespace {

// Wraps a name in double quotes and doubles each quote inside it, so a"b becomes "a""b" and can be
// spliced into SQL text as one identifier.
std::string quotedName(const std::string& name)
{
    std::string quoted = "\"";
    for (char c : name) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + "\"";
}

int tableColumnCount(sqlite3* db, const TColumnOrigin& origin)
{
    SqliteStatement statement(db, "SELECT count(*) FROM pragma_table_info(?1, ?2)");
    statement.bind(1, origin.Table);
    statement.bind(2, origin.Database);
    return statement.step() ? static_cast<int>(statement.column(0).AsInteger()) : 0;
}

// The rowid of the one row of the table that holds the loaded values.
std::int64_t locateRow(sqlite3* db, const TColumnOrigin& table,
                       const std::vector<std::pair<std::string, TVariant>>& loadedValues)
{
    // IS lets a loaded NULL match a NULL cell, and COLLATE BINARY keeps a column's own collation
    // (case-insensitive, say) from matching a text that differs from the loaded one.
    std::string sql = "SELECT rowid FROM " + quotedName(table.Database) + "." + quotedName(table.Table) + " WHERE ";
    for (std::size_t i = 0; i < loadedValues.size(); ++i)
        sql += (i ? " AND " : "") + quotedName(loadedValues[i].first) + " IS ?" + std::to_string(i + 1)
            + " COLLATE BINARY";
    // Two rows are enough to tell one match from several without reading every duplicate.
    sql += " LIMIT 2";
    SqliteStatement statement(db, sql);
    for (std::size_t i = 0; i < loadedValues.size(); ++i)
        statement.bind(static_cast<int>(i + 1), loadedValues[i].second);
    // No match means the row was changed or deleted since it was loaded.
    if (!statement.step())
        throw EDatabaseError("고칠 행을 찾을 수 없습니다. 마지막으로 읽은 뒤 값이 바뀌었을 수 있습니다.");
    const std::int64_t rowid = statement.column(0).AsInteger();
    // Two rows alike in every column are one and the same to the user;
    // two rows that only agree on the columns shown are not.
    if (statement.step() && static_cast<int>(loadedValues.size()) < tableColumnCount(db, table))
        throw EDatabaseError("고칠 행을 하나로 정할 수 없습니다.");
    return rowid;
}

} // namespace

void WriteChangedRow(sqlite3* db, const std::vector<std::string>& names, const std::vector<TColumnOrigin>& origins,
                     const std::vector<TVariant>& loaded, const std::vector<TVariant>& edited)
{
    using TableKey = std::pair<std::string, std::string>;
    // Keyed by (database, table), so each source table gets one lookup and one UPDATE; the map
    // visits tables in key order.
    std::map<TableKey, std::vector<std::size_t>> changedByTable;
    // The same index i addresses names, origins, loaded and edited, so all four need at least
    // origins.size() entries.
    for (std::size_t i = 0; i < origins.size(); ++i) {
        if (loaded[i] == edited[i])
            continue;
        // A changed cell with no source table (a computed column) cannot be written, and the whole
        // call throws before any savepoint opens.
        if (origins[i].Table.empty())
            throw EDatabaseError("'" + names[i] + "' 필드는 고칠 수 없습니다.");
        changedByTable[{origins[i].Database, origins[i].Table}].push_back(i);
    }
    // Nothing changed: no savepoint and no statement.
    if (changedByTable.empty())
        return;

    ordalo::ScopedTransaction transaction(db);
    if (!transaction.isOpen())
        ThrowEngineError(db);
    for (const auto& [key, changed] : changedByTable) {
        const TColumnOrigin table{key.first, key.second, {}};
        std::vector<std::pair<std::string, TVariant>> loadedValues;
        std::set<std::string> seen;
        // The lookup key is every column of this table that the result shows, changed or not; seen
        // keeps a column shown twice from adding a second condition.
        for (std::size_t i = 0; i < origins.size(); ++i)
            if (origins[i].Database == key.first && origins[i].Table == key.second
                && seen.insert(origins[i].Column).second)
                loadedValues.emplace_back(origins[i].Column, loaded[i]);
        const std::int64_t rowid = locateRow(db, table, loadedValues);

        std::string sql = "UPDATE " + quotedName(table.Database) + "." + quotedName(table.Table) + " SET ";
        // For example, changed columns a and c give SET "a" = ?1, "c" = ?2 WHERE rowid = ?3.
        for (std::size_t n = 0; n < changed.size(); ++n)
            sql += (n ? ", " : "") + quotedName(origins[changed[n]].Column) + " = ?" + std::to_string(n + 1);
        sql += " WHERE rowid = ?" + std::to_string(changed.size() + 1);
        SqliteStatement update(db, sql);
        for (std::size_t n = 0; n < changed.size(); ++n)
            update.bind(static_cast<int>(n + 1), edited[changed[n]]);
        update.bind(static_cast<int>(changed.size() + 1), TVariant(rowid));
        while (update.step()) {}
    }
    // When the commit fails this throws, and the transaction's destructor rolls back whatever is
    // still open.
    if (!transaction.commit())
        ThrowEngineError(db);
}
