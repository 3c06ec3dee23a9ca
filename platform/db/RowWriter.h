#pragma once

#include "platform/db/TVariant.h"

#include <string>
#include <vector>

struct sqlite3;

// Where a result column came from: its table and column, or nothing for a
// computed column.
struct TColumnOrigin {
    std::string Database;
    std::string Table;
    std::string Column;
};

// Writes the values of one loaded row that an edit changed back into the
// tables they came from. The row is found by the values it was loaded with
// (every column of its table that the result holds, compared exactly); when
// no row has them any more, or when they fit more than one row and do not
// cover the whole row, nothing is written and EDatabaseError tells why. All
// or nothing: the writes of one row share a savepoint.
void WriteChangedRow(sqlite3* db, const std::vector<std::string>& names, const std::vector<TColumnOrigin>& origins,
                     const std::vector<TVariant>& loaded, const std::vector<TVariant>& edited);
