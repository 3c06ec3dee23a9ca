#pragma once

#include <functional>
#include <memory>
#include <string>

class TZip;

namespace ordalo {

// The progress window of one extraction of the unzip component.
class TZipProgressWindow {
public:
    virtual ~TZipProgressWindow() = default;
    virtual void SetText(const std::string& text) = 0;
    virtual void SetMax(int value) = 0;
    virtual void SetPosition(int value) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

// The platform message boxes the unzip component shows, and their answers.
enum class ZipBox {
    Information, // information icon, OK
    Stop,        // stop icon, OK
    YesNo,       // question icon, Yes and No
    YesNoCancel, // question icon, Yes, No and Cancel, No preselected
};
enum class ZipAnswer { Ok, Yes, No, Cancel };

// The one way from code without windows to the screen. The window layer
// installs the real hooks once, at start (forms/foundation/Screen.h); tests
// put their fakes into the table and restore it afterwards. Code reaches the
// hooks only through the functions of ordalo::screen below, which stand in
// for a hook that is not installed: nothing is shown, a message box answers
// 0, a platform box its preselected (or only) button, an input box the
// empty text.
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
    // The unzip component's progress window, platform boxes and input box.
    std::function<std::unique_ptr<TZipProgressWindow>(TZip& owner)> openZipProgress;
    std::function<ZipAnswer(const std::string& caption, const std::string& text, ZipBox box)> zipBox;
    std::function<std::string(const std::string& caption, const std::string& prompt)> inputBox;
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
// Null when no progress window is installed.
std::unique_ptr<TZipProgressWindow> OpenZipProgress(TZip& owner);
ZipAnswer ZipMessageBox(const std::string& caption, const std::string& text, ZipBox box);
std::string InputBox(const std::string& caption, const std::string& prompt);

} // namespace screen
} // namespace ordalo
