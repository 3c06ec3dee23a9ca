#include "platform/db/ScopedTransaction.h"

#include "platform/db/TADOConnection.h"

#include <sqlite3.h>

namespace ordalo {

ScopedTransaction::ScopedTransaction(TADOConnection& connection)
    : ScopedTransaction(connection.Handle())
{
}

ScopedTransaction::ScopedTransaction(sqlite3* db)
    : m_db(db)
{
    m_open = m_db && sqlite3_exec(m_db, "SAVEPOINT scoped_transaction", nullptr, nullptr, nullptr) == SQLITE_OK;
}

ScopedTransaction::~ScopedTransaction()
{
    // The rollback leaves the savepoint open; the release then ends it.
    if (m_open)
        sqlite3_exec(m_db, "ROLLBACK TO scoped_transaction; RELEASE scoped_transaction", nullptr, nullptr, nullptr);
}

bool ScopedTransaction::commit()
{
    if (!m_open)
        return false;
    const bool kept = sqlite3_exec(m_db, "RELEASE scoped_transaction", nullptr, nullptr, nullptr) == SQLITE_OK;
    // A release that failed (a busy file) leaves the work open, to be rolled
    // back when the object goes. An error that has already rolled everything
    // back (a full disk, say) took the savepoint with it: nothing is left.
    m_open = !kept && !sqlite3_get_autocommit(m_db);
    return kept;
}

} // namespace ordalo
