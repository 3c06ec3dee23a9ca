#pragma once

#include <functional>
#include <string>

namespace ordalo {

// The few places where code without windows needs the user's eyes: the plain
// message dialog, the program's message box and the wait window. The window
// layer installs the real ones at start; until then (and in tests that
// install their own) nothing is shown and a message box answers 0.
struct UiHooks {
    // The plain modal dialog titled "OrdaloPro" with one OK button.
    std::function<void(const std::string& text)> showMessage;
    // The program's message box; returns the 1-based number of the button pressed.
    std::function<int(const std::string& caption, const std::string& text, const std::string& buttons, int icon)> msgBox;
    // Shows or updates the wait window.
    std::function<void(const std::string& message, int maximum, int position)> showWait;
    // Hides (and frees) the wait window.
    std::function<void()> hideWait;
    // Processes pending window messages (the start-up pumps between its steps).
    std::function<void()> processMessages;
    // Shows the busy (hourglass) cursor over the whole screen, or restores the normal one.
    std::function<void(bool busy)> setBusyCursor;
};

UiHooks& uiHooks();

// Convenience calls that do nothing when no hook is installed.
void ShowMessage(const std::string& text);
void ProcessMessages();

} // namespace ordalo
