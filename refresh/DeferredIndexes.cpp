#include "refresh/DeferredIndexes.h"

#include "foundation/SqlQuoting.h"

#include <sqlite3.h>

#include <cstdio>
#include <functional>

namespace ordalo {
namespace {

// Runs `sql` with `text` bound to ?1 (when it has a parameter) and hands each
// row to `row`; false on an error.
bool eachRow(sqlite3* db, const std::string& sql, const std::string& text,
             const std::function<void(sqlite3_stmt*)>& row)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
        return false;
    if (sqlite3_bind_parameter_count(stmt) > 0)
        sqlite3_bind_text(stmt, 1, text.c_str(), -1, SQLITE_STATIC);
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        row(stmt);
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

std::string columnText(sqlite3_stmt* stmt, int column)
{
    const unsigned char* text = sqlite3_column_text(stmt, column);
    return text ? reinterpret_cast<const char*>(text) : std::string();
}

// The rows per value of an index's first column, from its statistics ("rows
// rows-per-first-value ..."); 0 when they do not say.
long rowsPerFirstValue(const std::string& stat)
{
    long rows = 0, perValue = 0;
    return std::sscanf(stat.c_str(), "%ld %ld", &rows, &perValue) == 2 ? perValue : 0;
}

bool hasStatistics(sqlite3* db)
{
    bool found = false;
    return eachRow(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1", "sqlite_stat1",
                   [&](sqlite3_stmt*) { found = true; })
        && found;
}

} // namespace

bool DeferredIndexes::Defer(sqlite3* db, const std::string& table)
{
    m_db = db;
    m_definitions.clear();
    m_stats.clear();
    bool empty = true;
    if (!eachRow(db, "SELECT 1 FROM \"" + DoubledDoubleQuotes(table) + "\" LIMIT 1", {},
                 [&](sqlite3_stmt*) { empty = false; }))
        return false;
    if (!empty)
        return true;

    // Only plain indexes: a unique one keeps refusing a duplicate at its row.
    std::vector<std::string> candidates, definitions;
    if (!eachRow(db,
                 "SELECT m.name, m.sql FROM sqlite_master AS m JOIN pragma_index_list(?1) AS i ON i.name = m.name "
                 "WHERE m.type = 'index' AND i.origin = 'c' AND NOT i.\"unique\" AND m.sql IS NOT NULL",
                 table, [&](sqlite3_stmt* row) {
                     candidates.push_back(columnText(row, 0));
                     definitions.push_back(columnText(row, 1));
                 }))
        return false;
    const bool statistics = hasStatistics(db);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        std::string stat;
        if (statistics
            && !eachRow(db, "SELECT stat FROM sqlite_stat1 WHERE idx = ?1", candidates[i],
                        [&](sqlite3_stmt* row) { stat = columnText(row, 0); }))
            return false;
        if (rowsPerFirstValue(stat) >= kRowsPerValueKept)
            continue;
        names.push_back(candidates[i]);
        m_definitions.push_back(definitions[i]);
        if (!stat.empty())
            m_stats.emplace_back(candidates[i], stat);
    }
    for (const std::string& name : names)
        if (sqlite3_exec(db, ("DROP INDEX \"" + DoubledDoubleQuotes(name) + "\"").c_str(), nullptr, nullptr, nullptr)
            != SQLITE_OK)
            return false;
    return true;
}

bool DeferredIndexes::Restore()
{
    if (m_definitions.empty())
        return true;
    for (const std::string& definition : m_definitions)
        if (sqlite3_exec(m_db, definition.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
    for (const auto& [index, stat] : m_stats) {
        sqlite3_stmt* insert = nullptr;
        if (sqlite3_prepare_v2(m_db,
                               "INSERT INTO sqlite_stat1 (tbl, idx, stat) SELECT tbl_name, name, ?2 "
                               "FROM sqlite_master WHERE type = 'index' AND name = ?1",
                               -1, &insert, nullptr)
            != SQLITE_OK)
            return false;
        sqlite3_bind_text(insert, 1, index.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 2, stat.c_str(), -1, SQLITE_STATIC);
        const int rc = sqlite3_step(insert);
        sqlite3_finalize(insert);
        if (rc != SQLITE_DONE)
            return false;
    }
    m_definitions.clear();
    // The planner reads the statistics when it loads the schema: this has it
    // read them again now.
    return m_stats.empty() || sqlite3_exec(m_db, "ANALYZE sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK;
}

} // namespace ordalo
