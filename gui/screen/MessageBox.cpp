#include "gui/screen/MessageBox.h"

#include "foundation/MD_Const.h"
#include "gui/screen/MessageBoxLayout.h"
#include "gui/screen/TFrmUserMsg.h"
#include "platform/app/TestBoxes.h"

#include <memory>

namespace ordalo {
namespace {

int answerForTests(const BoxAnswerer& answer, const MsgBoxCaption& caption, const std::string& text,
                   const std::string& buttons, int icon)
{
    ShownBox box;
    box.kind = ShownBox::Kind::MessageBox;
    box.caption = caption.caption;
    box.colorScheme = caption.colorScheme;
    box.text = text;
    box.lines = SplitMsgBoxLines(text);
    const MsgBoxButtons split = SplitMsgBoxButtons(buttons);
    box.buttons = split.captions;
    box.cancelButton = split.cancelButton;
    box.icon = icon;
    return answer(box);
}

// Clears the program-wide state of the call however it ends.
struct OpenBox {
    explicit OpenBox(TFrmUserMsg* box)
        : window(box)
    {
        FrmUserMsg = box;
    }
    ~OpenBox()
    {
        MsgBoxShowing = false;
        FrmUserMsg = nullptr;
    }
    std::unique_ptr<TFrmUserMsg> window;
};

} // namespace

int MsgBox(const std::string& Caption, const std::string& Text, const std::string& Buttons, int Icon)
{
    // A call made while a box is open (from a timer or another window's
    // event in its modal loop) must leave that box, its pending result and
    // the program-wide state alone, so the first call still returns the
    // button the user presses.
    if (MsgBoxShowing) {
        if (FrmUserMsg) {
            FrmUserMsg->raise();
            FrmUserMsg->activateWindow();
        }
        return 0;
    }
    const MsgBoxCaption caption = ParseMsgBoxCaption(Caption);
    if (const BoxAnswerer& answer = TestBoxAnswerer())
        return answerForTests(answer, caption, Text, Buttons, Icon);

    OpenBox open(new TFrmUserMsg());
    open.window->SetMessage(caption.colorScheme, caption.caption, Text, Buttons, Icon);
    MsgBoxShowing = true;
    open.window->ShowModal();
    return open.window->MsgResult();
}

} // namespace ordalo
