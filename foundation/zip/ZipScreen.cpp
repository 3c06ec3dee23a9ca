#include "foundation/zip/ZipScreen.h"

namespace ordalo {

ZipScreenHooks& zipScreenHooks()
{
    static ZipScreenHooks hooks;
    return hooks;
}

namespace screen {

std::unique_ptr<TZipProgressWindow> OpenZipProgress(TZip& owner)
{
    return zipScreenHooks().openZipProgress ? zipScreenHooks().openZipProgress(owner) : nullptr;
}

ZipAnswer ZipMessageBox(const std::string& caption, const std::string& text, ZipBox box)
{
    if (zipScreenHooks().zipBox)
        return zipScreenHooks().zipBox(caption, text, box);
    switch (box) {
    case ZipBox::Information:
    case ZipBox::Stop: return ZipAnswer::Ok;
    case ZipBox::YesNo:
    case ZipBox::YesNoCancel: break;
    }
    return ZipAnswer::No;
}

std::string InputBox(const std::string& caption, const std::string& prompt)
{
    return zipScreenHooks().inputBox ? zipScreenHooks().inputBox(caption, prompt) : std::string();
}

} // namespace screen
} // namespace ordalo
