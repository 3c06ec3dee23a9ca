#pragma once

#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace ordalo {

// The indexes of an empty table set aside while the table is filled in bulk,
// and built again once it is full: building an index from all its keys at
// once costs far less than keeping it in order row by row. The indexes'
// statistics rows (sqlite_stat1), which go with an index, come back with
// them, and the query planner reads them again.
//
// Not an index whose statistics give its first column many rows per value
// (kRowsPerValueKept or more, a supplier's offers): its entries arrive in as
// many ascending runs as it has values, each run filling pages of its own
// that stay at hand, while a build afterwards sorts every entry of the table
// at once, out of the processor's caches as soon as the table is large.
//
// Meant for inside a transaction (the bulk load's savepoint): when anything
// fails before Restore, rolling the transaction back brings the indexes back
// as they were.
class DeferredIndexes {
public:
    static constexpr long kRowsPerValueKept = 64;

    // Drops the indexes written for `table` (those of CREATE INDEX, not the
    // ones behind its constraints, nor those kept for their many rows per
    // value) when the table holds no row; otherwise leaves them. False on a
    // database error.
    bool Defer(sqlite3* db, const std::string& table);

    // Creates the dropped indexes again as they were written and puts their
    // statistics back. True when nothing was dropped; false on a database error.
    bool Restore();

private:
    sqlite3* m_db = nullptr;
    std::vector<std::string> m_definitions;                   // CREATE INDEX statements
    std::vector<std::pair<std::string, std::string>> m_stats; // index name, statistics
};

} // namespace ordalo
