#include "gui/ordalo/FormSlot.h"
#include "gui/ordalo/OrdaloLayout.h"
#include "gui/ordalo/OrdaloLook.h"
#include "gui/ordalo/TopBarButtons.h"
#include "ordering/TopBarMenus.h"
#include "platform/web/TWebBrowser.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

#include <algorithm>

namespace ordalo::forms {
namespace {

// Each menu hangs under its button: the button's click shows it there
// (spCartClick), a right click on the button shows it at the mouse
// (BindEvents).
void makeMenu(OrdaloUi& ui, QWidget& window, FormSlot<QMenu> slot, QToolButton* button)
{
    QMenu* menu = MakeComponent(ui, slot, &window);
    menu->setFont(look::Dotum(12));
    const std::vector<TopBarMenu>& table = TopBarMenus();
    const auto entry =
        std::find_if(table.begin(), table.end(), [&](const TopBarMenu& m) { return m.name == slot.name; });
    if (entry != table.end()) {
        for (const TopBarMenuItem& item : entry->items) {
            QAction* action = menu->addAction(QString::fromStdString(item.caption));
            action->setObjectName(QString::fromStdString(item.name));
        }
    }
    button->setContextMenuPolicy(Qt::CustomContextMenu);
}

void makeButtons(OrdaloUi& ui, QWidget& window)
{
    for (const TopBarButton& entry : TopBarButtons()) {
        QToolButton* sp = MakeComponent(ui, entry.button, ui.pnlTop);
        sp->setText(QString::fromUtf8(entry.caption));
        sp->setGeometry(entry.left, entry.row == 1 ? 4 : 35, entry.width, 24);
        sp->setAutoRaise(true);
        sp->setCursor(Qt::PointingHandCursor);
        sp->setFont(look::Dotum(12));
        look::SetTextColour(sp, Qt::black);
        if (entry.menu)
            makeMenu(ui, window, *entry.menu, sp);
    }
    ui.spSale->hide();
}

// Only the banner pane hands it over, as the sender of a banner click.
void makeBannerSender(OrdaloUi& ui)
{
    QToolButton* spTop = MakeComponent(ui, ORDALO_COMPONENT(spTop), ui.pnlTop);
    spTop->setGeometry(ui.pnlTop->width() - kBannerWidth, 0, 89, 49);
    spTop->hide();
}

} // namespace

void BuildTopBar(OrdaloUi& ui, QWidget& window)
{
    QFrame* bar = ui.pnlTop;
    look::StylePanel(bar, look::kTopBar);

    // The band behind the first row; FormResize keeps it as wide as the bar
    // less the banner.
    QFrame* band = MakeComponent(ui, ORDALO_COMPONENT(Shape10), bar);
    band->setFrameShape(QFrame::Box);
    band->setStyleSheet(QStringLiteral("QFrame#Shape10 { background-color: #ffffff; border: 1px solid #d6d0c8; }"));
    band->setGeometry(0, 0, bar->width() - kBannerWidth, 33);

    makeButtons(ui, window);

    // The banner pane at the right end of the bar.
    TWebBrowser* banner = MakeComponent(ui, ORDALO_COMPONENT(wbAddTop), bar);
    banner->setFixedSize(kBannerWidth, 61);
    makeBannerSender(ui);

    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 1, 0, 1);
    layout->addStretch();
    layout->addWidget(banner);
}

} // namespace ordalo::forms
