/*
 * Maps Qt key events to the key codes that handlers compare with, and hands those codes to a
 * handler that may take the key by setting it to zero.
 */
#include "platform/widgets/VirtualKey.h"

#include <QKeyEvent>

int VirtualKeyOf(const QKeyEvent& event)
{
    const int key = event.key();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab:
    // Shift+Tab arrives as Backtab and shares Tab's code.
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Space: return 32;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Minus: return 189;
    case Qt::Key_Period: return 190;
    default: break;
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return 112 + (key - Qt::Key_F1);
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key; // Qt's codes for these are their ASCII capitals and digits
    return 0;
}

bool HandKeyTo(const QKeyEvent& event, const std::function<void(int& key)>& handler)
{
    int key = VirtualKeyOf(event);
    // A key without a code is not handed over, so the caller lets the widget handle the event as
    // usual.
    if (!handler || key == 0)
        return false;
    handler(key);
    return key == 0;
}
