/*
 * Holds the single table of screen hooks and forwards each screen call to its hook, doing nothing,
 * or answering 0 for MsgBox, when that hook is empty.
 */
#include "foundation/ScreenHooks.h"

namespace ordalo {

ScreenHooks& screenHooks()
{
    // A function-local static, built at the first call and shared by every caller, so a hook a
    // test puts in stays for everyone until it is put back.
    static ScreenHooks hooks;
    return hooks;
}

namespace screen {

void ShowMessage(const std::string& text)
{
    if (screenHooks().showMessage)
        screenHooks().showMessage(text);
}

void ShowError(const std::string& text)
{
    if (screenHooks().showError)
        screenHooks().showError(text);
}

int MsgBox(const std::string& caption, const std::string& text, const std::string& buttons, int icon)
{
    return screenHooks().msgBox ? screenHooks().msgBox(caption, text, buttons, icon) : 0;
}

void ShowWait(const std::string& message, int maximum, int position)
{
    if (screenHooks().showWait)
        screenHooks().showWait(message, maximum, position);
}

void HideWait()
{
    if (screenHooks().hideWait)
        screenHooks().hideWait();
}

void ProcessMessages()
{
    if (screenHooks().processMessages)
        screenHooks().processMessages();
}

void SetBusyCursor(bool busy)
{
    if (screenHooks().setBusyCursor)
        screenHooks().setBusyCursor(busy);
}

void RestoreCursor()
{
    if (screenHooks().restoreCursor)
        screenHooks().restoreCursor();
}

} // namespace screen
} // namespace ordalo
