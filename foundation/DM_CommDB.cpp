/*
 * Defines the global dmOrdalo pointer, which starts null, and the data module's routines. Both
 * query routines share one wrapper that resets the query, loads the statement and turns any
 * std::exception into false. The message and wait routines pass straight to the screen hooks.
 */
#include "foundation/DM_CommDB.h"

#include "foundation/MD_Const.h"
#include "foundation/ScreenHooks.h"

#include <exception>

TdmOrdalo* dmOrdalo = nullptr;

namespace {

// Runs the four steps common to both routines; `run` is the third.
template <typename Run>
bool runStatement(TADOQuery& query, const std::string& sqlText, Run run)
{
    try {
        query.Close();
        query.SQL.Clear();
        query.SQL.Add(sqlText);
        run(query);
        return true;
    } catch (const std::exception& error) {
        // Outside debug mode the error is dropped silently, and the caller only sees false.
        if (DebugMode)
            ordalo::screen::ShowMessage(error.what());
        return false;
    }
}

} // namespace

bool TdmOrdalo::OpenQuery(TADOQuery& query, const std::string& sqlText)
{
    return runStatement(query, sqlText, [](TADOQuery& q) { q.Open(); });
}

bool TdmOrdalo::ExecQuery(TADOQuery& query, const std::string& sqlText)
{
    return runStatement(query, sqlText, [](TADOQuery& q) { q.ExecSQL(); });
}

int TdmOrdalo::MsgBox(const std::string& caption, const std::string& text, const std::string& buttons, int icon)
{
    return ordalo::screen::MsgBox(caption, text, buttons, icon);
}

void TdmOrdalo::ShowWait(const std::string& message, int maximum, int position)
{
    ordalo::screen::ShowWait(message, maximum, position);
}

void TdmOrdalo::HideWait()
{
    ordalo::screen::HideWait();
}
