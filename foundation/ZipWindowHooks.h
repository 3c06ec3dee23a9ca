#pragma once

#include <functional>
#include <memory>
#include <string>

class TZip;

// What the unzip component needs of the window layer, which installs the real
// forms (forms/foundation/ProgressForm.h: InstallZipWindows). Until then, and
// in tests that install their own, no window is shown: a message box answers
// as if its preselected (or only) button were pressed and an input box
// answers the empty text.
namespace ordalo {

// The progress window of one extraction.
class TZipProgressWindow {
public:
    virtual ~TZipProgressWindow() = default;
    virtual void SetText(const std::string& text) = 0;
    virtual void SetMax(int value) = 0;
    virtual void SetPosition(int value) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

// The platform message boxes the component shows.
enum class ZipBox {
    Information, // information icon, OK
    Stop,        // stop icon, OK
    YesNo,       // question icon, Yes and No
    YesNoCancel, // question icon, Yes, No and Cancel, No preselected
};
enum class ZipAnswer { Ok, Yes, No, Cancel };

struct ZipWindowHooks {
    std::function<std::unique_ptr<TZipProgressWindow>(TZip& owner)> createProgressForm;
    std::function<ZipAnswer(const std::string& caption, const std::string& text, ZipBox box)> messageBox;
    // An input box; the empty text when the user cancels it.
    std::function<std::string(const std::string& caption, const std::string& prompt)> inputBox;
    // Sets the screen cursor back to the default one.
    std::function<void()> restoreCursor;
};

ZipWindowHooks& zipWindowHooks();

// The caption of the component's own boxes: the application's title.
inline constexpr char kApplicationTitle[] = "OrdaloPro";

ZipAnswer ZipMessageBox(const std::string& caption, const std::string& text, ZipBox box);
std::string ZipInputBox(const std::string& caption, const std::string& prompt);
void RestoreCursor();

} // namespace ordalo
