#include "platform/widgets/TCloseUpCombo.h"

#include <QAbstractItemView>
#include <QEvent>

TCloseUpCombo::TCloseUpCombo(QWidget* parent)
    : QComboBox(parent)
{
}

void TCloseUpCombo::showPopup()
{
    QComboBox::showPopup();
    // The list's window exists from the first showing on; it hides however
    // the list closes (a choice, Esc, a click elsewhere).
    QWidget* popup = view()->window();
    if (popup != m_popup) {
        popup->installEventFilter(this);
        m_popup = popup;
    }
}

bool TCloseUpCombo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_popup && event->type() == QEvent::Hide)
        QMetaObject::invokeMethod(this, &TCloseUpCombo::closedUp, Qt::QueuedConnection);
    return QComboBox::eventFilter(watched, event);
}
