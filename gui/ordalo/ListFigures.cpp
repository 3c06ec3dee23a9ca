/*
 * Opens list statements that may first need the lists' figures prepared for a given moment, and
 * tells ListFigures how to compute and read them through the data module's connection.
 */
#include "gui/ordalo/Ordalo.h"

#include "foundation/DM_CommDB.h"
#include "platform/db/TADOQuery.h"

bool TfrmOrdalo::OpenListSql(TADOQuery& List, const std::string& Sql, const std::optional<std::string>& FiguresAt)
{
    if (FiguresAt && !m_listFigures.Prepare(ListFiguresDatabase(), *FiguresAt)) {
        // A list whose figures could not be prepared is closed rather than left open on its
        // earlier statement.
        List.Close();
        return false;
    }
    if (OpenSql(List, Sql))
        return true;
    // The figures may have gone with a connection opened anew since: the
    // next list computes them again.
    if (FiguresAt)
        m_listFigures.Forget();
    return false;
}

ordalo::ListFigures::Database TfrmOrdalo::ListFiguresDatabase()
{
    return {
        dmOrdalo->conOrdaloData,
        [this](const std::string& sql) { return ExecSql(sql); },
        [this](const std::string& sql) -> std::optional<std::int64_t> {
            // A failed open and an empty result both give no value; otherwise the first field of
            // the current row is read as an integer.
            if (!OpenSql(*sqlOpen, sql) || sqlOpen->IsEmpty())
                return std::nullopt;
            return sqlOpen->Fields().front()->AsInteger();
        },
    };
}
