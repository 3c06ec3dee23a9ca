/*
 * Builds the scrolling notice strip: a white panel holding a clickable label that starts near the
 * panel's left edge with the welcome caption, and a 30 ms repeating timer owned by the window.
 */
#include "gui/ordalo/FormSlot.h"
#include "gui/ordalo/OrdaloLayout.h"
#include "gui/ordalo/OrdaloLook.h"
#include "platform/widgets/TClickLabel.h"

#include <QFrame>
#include <QTimer>

namespace ordalo::forms {

void BuildTicker(OrdaloUi& ui, QWidget& window)
{
    look::StylePanel(ui.pnlAdv, Qt::white);

    // tmAdvTimer moves the notice one pixel to the left per tick.
    TClickLabel* notice = MakeComponent(ui, ORDALO_COMPONENT(lbAdv), ui.pnlAdv);
    notice->SetCaption("Ordalo 쇼핑몰에 오신 것을 환영합니다.");
    notice->setFont(look::Dotum(12, true));
    look::SetTextColour(notice, look::kTicker);
    notice->setCursor(Qt::PointingHandCursor);
    notice->move(8, 6);
    // adjustSize makes the label exactly as wide as its caption, and the timer handler compares
    // that width with the position to tell when the text has fully left the panel.
    notice->adjustSize();

    QTimer* timer = MakeComponent(ui, ORDALO_COMPONENT(tmAdv), static_cast<QWidget*>(&window));
    // At 30 ms a tick and one pixel a tick, the notice moves about 33 pixels a second.
    timer->setInterval(30);
    timer->start();
}

} // namespace ordalo::forms
