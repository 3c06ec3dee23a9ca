#include "ordering/ListFigures.h"

#include "ordering/GoodsListStatements.h"
#include "platform/db/ScopedTransaction.h"

namespace ordalo {

bool ListFigures::Prepare(const Database& db, const std::string& at)
{
    if (m_at && db.number(FileVersionSql()) != m_fileVersion)
        m_at.reset();
    if (m_at && m_at != at && db.number(SaleChangesSql(*m_at, at)) != 0)
        m_at.reset();
    if (!m_at)
        return Compute(db, at);
    m_at = at;
    // The index waits for the second list that reads these figures: the one
    // that computed them (the start-up's first list of all) reads them
    // without it rather than wait for it.
    if (!m_groupIndexed)
        m_groupIndexed = db.exec(ListFiguresGroupIndexSql());
    return true;
}

void ListFigures::Forget()
{
    m_at.reset();
}

void ListFigures::RefreshGoods(const Database& db, std::span<const std::string> goodsCodes)
{
    if (!m_at || goodsCodes.empty())
        return;
    const std::optional<std::string> sql = ListFiguresOfGoodsSql(*m_at, goodsCodes);
    if (!sql || !db.exec(*sql))
        m_at.reset();
}

bool ListFigures::Compute(const Database& db, const std::string& at)
{
    m_at.reset();
    m_groupIndexed = false;
    ScopedTransaction transaction(db.connection);
    // Read first inside the transaction, which from then on keeps every
    // other program from writing the file until it ends: the version of
    // what the figures are computed from, not of what comes after.
    const std::optional<std::int64_t> version = db.number(FileVersionSql());
    for (const std::string& sql : ListFiguresSql(at))
        if (!db.exec(sql))
            return false;
    // Without a transaction (the connection was closed) each statement has
    // been kept as it ran.
    if (transaction.isOpen() && !transaction.commit())
        return false;
    m_at = at;
    m_fileVersion = version;
    return true;
}

} // namespace ordalo
