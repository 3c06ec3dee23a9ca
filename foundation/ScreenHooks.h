#pragma once

#include <functional>
#include <string>

namespace ordalo {

// The one way from code without windows to the screen. The window layer
// installs the real hooks once, at start (gui/screen/Screen.h); tests
// put their fakes into the table and restore it afterwards. Code reaches the
// hooks only through the functions of ordalo::screen below, which stand in
// for a hook that is not installed: nothing is shown, a message box answers
// 0. The unzip component has a small table of its own
// (foundation/zip/ZipScreen.h).
struct ScreenHooks {
    // The plain modal dialog titled with the application's title, one OK button.
    std::function<void(const std::string& text)> showMessage;
    // The application's error dialog, for an error that is shown and then
    // passed over (an error that ends a handler is raised instead).
    std::function<void(const std::string& text)> showError;
    // The program's message box; the 1-based number of the button pressed.
    std::function<int(const std::string& caption, const std::string& text, const std::string& buttons, int icon)>
        msgBox;
    // Shows or updates the wait window; hides (and frees) it.
    std::function<void(const std::string& message, int maximum, int position)> showWait;
    std::function<void()> hideWait;
    // Handles the pending window messages.
    std::function<void()> processMessages;
    // Shows the busy cursor over the whole screen, or takes it away again;
    // sets the screen cursor back to the default one, whatever was set.
    std::function<void(bool busy)> setBusyCursor;
    std::function<void()> restoreCursor;
};

ScreenHooks& screenHooks();

namespace screen {

void ShowMessage(const std::string& text);
void ShowError(const std::string& text);
int MsgBox(const std::string& caption, const std::string& text, const std::string& buttons, int icon);
void ShowWait(const std::string& message, int maximum, int position);
void HideWait();
void ProcessMessages();
void SetBusyCursor(bool busy);
void RestoreCursor();

} // namespace screen
} // namespace ordalo
