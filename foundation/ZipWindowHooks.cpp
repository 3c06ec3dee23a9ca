/*
 * Keeps the unzip component's process-wide window hooks and answers in their place when a hook is
 * not installed.
 */
#include "foundation/ZipWindowHooks.h"

namespace ordalo {

ZipWindowHooks& zipWindowHooks()
{
    static ZipWindowHooks hooks;
    return hooks;
}

ZipAnswer ZipMessageBox(const std::string& caption, const std::string& text, ZipBox box)
{
    if (zipWindowHooks().messageBox)
        return zipWindowHooks().messageBox(caption, text, box);
    // Without a hook, an OK-only box answers Ok and a question box answers No.
    switch (box) {
    case ZipBox::Information:
    case ZipBox::Stop:
        return ZipAnswer::Ok;
    case ZipBox::YesNo:
    case ZipBox::YesNoCancel:
        break;
    }
    return ZipAnswer::No;
}

std::string ZipInputBox(const std::string& caption, const std::string& prompt)
{
    // Without a hook the answer is the empty text, the same as a cancelled input box.
    return zipWindowHooks().inputBox ? zipWindowHooks().inputBox(caption, prompt) : std::string();
}

void RestoreCursor()
{
    if (zipWindowHooks().restoreCursor)
        zipWindowHooks().restoreCursor();
}

} // namespace ordalo
