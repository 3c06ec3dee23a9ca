/*
 * Builds the scrolling notice strip on the form's pnlAdv panel: a clickable label placed at (8, 6)
 * and a repeating timer that hands each tick to the form's tmAdvTimer.
 */
#include "forms/ordering/FormSlot.h"
#include "forms/ordering/OrdaloLayout.h"
#include "forms/ordering/OrdaloLook.h"
#include "forms/ordering/TOrdaloEvent.h"
#include "platform/widgets/TClickLabel.h"

#include <QFrame>
#include <QTimer>

namespace ordalo::forms {

void BuildTicker(TfrmOrdalo& form)
{
    look::StylePanel(form.pnlAdv, Qt::white);

    // tmAdvTimer moves the notice one pixel to the left per tick.
    TClickLabel* notice = MakeComponent(form, ORDALO_COMPONENT(lbAdv), form.pnlAdv);
    notice->SetCaption("Ordalo 쇼핑몰에 오신 것을 환영합니다.");
    notice->setFont(look::Dotum(12, true));
    look::SetTextColour(notice, look::kTicker);
    notice->setCursor(Qt::PointingHandCursor);
    notice->move(8, 6);
    notice->adjustSize();
    // Clicking the notice runs the same handler as the cart button.
    notice->OnClick = Bind(form, &TfrmOrdalo::spCartClick);

    QTimer* timer = MakeComponent(form, ORDALO_COMPONENT(tmAdv), static_cast<QWidget*>(&form));
    // 30 ms between ticks gives about 33 steps a second.
    timer->setInterval(30);
    QObject::connect(timer, &QTimer::timeout, &form, [&form, timer] { form.tmAdvTimer(timer); });
    timer->start();
}

} // namespace ordalo::forms
