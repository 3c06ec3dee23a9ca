/*
 * Holds the single process-wide hook set and forwards calls to it, doing nothing while a hook is
 * unset.
 */
#include "foundation/UiHooks.h"

namespace ordalo {

UiHooks& uiHooks()
{
    static UiHooks hooks;
    return hooks;
}

void ShowMessage(const std::string& text)
{
    if (uiHooks().showMessage)
        uiHooks().showMessage(text);
}

void ProcessMessages()
{
    if (uiHooks().processMessages)
        uiHooks().processMessages();
}

} // namespace ordalo
