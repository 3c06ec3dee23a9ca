#include "gui/ordalo/Ordalo.h"

#include "foundation/DM_CommDB.h"
#include "ordering/GoodsListStatements.h"
#include "platform/db/ScopedTransaction.h"
#include "platform/db/TADOQuery.h"

bool TfrmOrdalo::OpenListSql(TADOQuery& List, const std::string& Sql, const std::optional<std::string>& FiguresAt)
{
    if (FiguresAt && !PrepareListFigures(*FiguresAt)) {
        List.Close();
        return false;
    }
    if (OpenSql(List, Sql))
        return true;
    // The figures may have gone with a connection opened anew since: the
    // next list computes them again.
    if (FiguresAt)
        m_figuresAt.reset();
    return false;
}

void TfrmOrdalo::ForgetListFigures()
{
    m_figuresAt.reset();
}

bool TfrmOrdalo::PrepareListFigures(const std::string& At)
{
    if (m_figuresAt && FileVersion() != m_figuresFileVersion)
        m_figuresAt.reset();
    if (m_figuresAt == At)
        return true;
    if (m_figuresAt && OpenSql(*sqlOpen, ordalo::SaleChangesSql(*m_figuresAt, At))
        && sqlOpen->FieldByName("n").AsInteger() == 0) {
        m_figuresAt = At;
        return true;
    }
    return ComputeListFigures(At);
}

bool TfrmOrdalo::ComputeListFigures(const std::string& At)
{
    m_figuresAt.reset();
    ordalo::ScopedTransaction transaction(dmOrdalo->conOrdaloData);
    for (const std::string& sql : ordalo::ListFiguresSql(At))
        if (!ExecSql(sql))
            return false;
    // Without a transaction (the connection was closed) each statement has
    // been kept as it ran.
    if (transaction.isOpen() && !transaction.commit())
        return false;
    m_figuresAt = At;
    m_figuresFileVersion = FileVersion();
    return true;
}

std::optional<std::int64_t> TfrmOrdalo::FileVersion()
{
    if (!OpenSql(*sqlOpen, ordalo::FileVersionSql()) || sqlOpen->IsEmpty())
        return std::nullopt;
    return sqlOpen->FieldByName("data_version").AsInteger();
}
