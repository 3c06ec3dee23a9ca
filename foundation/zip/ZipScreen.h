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

// The unzip component's own way to the screen, beside the program's table
// (foundation/ScreenHooks.h): the window layer installs the real hooks once,
// at start (gui/screen/Screen.h); tests put their fakes into the table
// and restore it afterwards. Code reaches the hooks only through the
// functions below, which stand in for a hook that is not installed: no
// progress window, a box answers its preselected (or only) button, an input
// box the empty text.
struct ZipScreenHooks {
    std::function<std::unique_ptr<TZipProgressWindow>(TZip& owner)> openZipProgress;
    std::function<ZipAnswer(const std::string& caption, const std::string& text, ZipBox box)> zipBox;
    std::function<std::string(const std::string& caption, const std::string& prompt)> inputBox;
};

ZipScreenHooks& zipScreenHooks();

namespace screen {

// Null when no progress window is installed.
std::unique_ptr<TZipProgressWindow> OpenZipProgress(TZip& owner);
ZipAnswer ZipMessageBox(const std::string& caption, const std::string& text, ZipBox box);
std::string InputBox(const std::string& caption, const std::string& prompt);

} // namespace screen
} // namespace ordalo
