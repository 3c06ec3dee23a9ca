#pragma once

#include "platform/db/TADOConnection.h"
#include "platform/db/TADOQuery.h"

#include <string>

// The data module: owner of the program's one database connection and the
// one path through which statements run. It lives for the whole run and is
// used from the user-interface thread only.
class TdmOrdalo {
public:
    TdmOrdalo() = default;
    TdmOrdalo(const TdmOrdalo&) = delete;
    TdmOrdalo& operator=(const TdmOrdalo&) = delete;

    TADOConnection conOrdaloData;

    // Closes the query, makes the statement its one line of SQL and opens it.
    // True when it opened; any error gives false and leaves the query closed
    // with the failed statement as its SQL. In debug mode the error's own
    // text is shown first. The statement goes to the engine unchanged.
    bool OpenQuery(TADOQuery& query, const std::string& sqlText);
    // The same, running a statement that changes rows; the query stays closed.
    bool ExecQuery(TADOQuery& query, const std::string& sqlText);

    // The program's message box: the 1-based number of the button pressed,
    // 0 when none was (or no message box is installed). These three reach
    // the screen through its hooks (ScreenHooks.h).
    int MsgBox(const std::string& caption, const std::string& text, const std::string& buttons, int icon);
    // Shows or updates the wait window.
    void ShowWait(const std::string& message, int maximum, int position);
    // Hides the wait window.
    void HideWait();
};

extern TdmOrdalo* dmOrdalo;
