#include "platform/widgets/TwEdit.h"

#include "platform/widgets/VirtualKey.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace {

// Another window taking the focus (a message box, a pop-up list) is no
// leaving of the control.
bool movesWithinWindow(const QFocusEvent& event)
{
    return event.reason() != Qt::ActiveWindowFocusReason && event.reason() != Qt::PopupFocusReason;
}

} // namespace

TwEdit::TwEdit(QWidget* parent)
    : QLineEdit(parent)
{
}

QColor TwEdit::Color() const
{
    return palette().color(QPalette::Base);
}

void TwEdit::SetColor(const QColor& color)
{
    QPalette colors = palette();
    colors.setColor(QPalette::Base, color);
    setPalette(colors);
}

void TwEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // The window coming back gives the focus back to the control that had
    // it, which never left it.
    if (m_entered)
        return;
    m_entered = true;
    if (OnEnter)
        OnEnter(this);
}

void TwEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (!m_entered || !movesWithinWindow(*event))
        return;
    m_entered = false;
    if (OnExit)
        OnExit(this);
}

void TwEdit::keyPressEvent(QKeyEvent* event)
{
    if (OnKeyDown && HandKeyTo(*event, [&](int& key) { OnKeyDown(this, key, event->modifiers()); })) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
