#pragma once

// The lists' figures reached as the main window reaches them
// (TfrmOrdalo::ListFiguresDatabase): statements run on `exec`, whole numbers
// read on `open`, both through the data module. Header only.
#include "foundation/DM_CommDB.h"
#include "ordering/ListFigures.h"
#include "platform/db/TADOQuery.h"

namespace ordalo::bench {

inline ListFigures::Database FiguresDatabase(TdmOrdalo& dm, TADOQuery& exec, TADOQuery& open)
{
    return {
        dm.conOrdaloData,
        [&dm, &exec](const std::string& sql) { return dm.ExecQuery(exec, sql); },
        [&dm, &open](const std::string& sql) -> std::optional<std::int64_t> {
            if (!dm.OpenQuery(open, sql) || open.IsEmpty())
                return std::nullopt;
            return open.Fields().front()->AsInteger();
        },
    };
}

} // namespace ordalo::bench
