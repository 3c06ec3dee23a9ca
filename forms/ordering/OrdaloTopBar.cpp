/*
 * Builds the ordering window's top bar on ui.pnlTop. It holds a white band behind the first row,
 * two rows of flat buttons placed from a fixed table, pop-up menus filled from the TopBarMenus
 * table, and a banner browser pane kept at the bar's right end by a horizontal layout. The buttons
 * must exist before makeMenus runs, because it finds each menu's button among pnlTop's children by
 * name. The hidden spTop button sits where the banner is.
 */
#include "forms/ordering/FormSlot.h"
#include "forms/ordering/OrdaloLayout.h"
#include "forms/ordering/OrdaloLook.h"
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

// One button of the bar: its form slot, its caption as UTF-8, row 1 or 2, and its left edge and
// width in pixels.
struct SpeedButton {
    FormSlot<QToolButton> slot;
    const char* caption;
    int row;
    int left;
    int width;
};

// The buttons from left to right.
const SpeedButton kButtons[] = {
    {ORDALO_COMPONENT(spCart), "장바구니", 1, 8, 73},
    {ORDALO_COMPONENT(spReTurn), "반품신청", 1, 80, 73},
    {ORDALO_COMPONENT(spTrans), "배송안내", 1, 152, 73},
    {ORDALO_COMPONENT(spSeller), "공급업체안내", 1, 224, 97},
    {ORDALO_COMPONENT(spRemote), "원격지원", 1, 320, 73},
    {ORDALO_COMPONENT(spCard), "제휴카드", 1, 392, 73},
    {ORDALO_COMPONENT(spOpService), "부가서비스", 1, 464, 89},
    {ORDALO_COMPONENT(spCustomer), "고객만족센터", 1, 552, 97},
    {ORDALO_COMPONENT(spFAQ), "FAQ", 1, 648, 73},
    {ORDALO_COMPONENT(spEnd), "종  료", 1, 744, 59},
    {ORDALO_COMPONENT(spMyPage), "마이페이지", 2, 8, 97},
    {ORDALO_COMPONENT(spPrice), "특가코너", 2, 104, 89},
    {ORDALO_COMPONENT(spGrOrder), "공동구매", 2, 192, 89},
    {ORDALO_COMPONENT(spNoteItem), "관심상품", 2, 280, 89},
    {ORDALO_COMPONENT(spEvent), "이벤트", 2, 368, 89},
    {ORDALO_COMPONENT(spSelling), "판매가동향", 2, 456, 105},
    {ORDALO_COMPONENT(spGoodsInfo), "보험약가정보", 2, 560, 121},
    {ORDALO_COMPONENT(spSearch), "약물정보검색", 2, 680, 129},
    {ORDALO_COMPONENT(spSale), "타임세일", 2, 808, 73},
};

// The menus made by makeMenus; each is filled only if TopBarMenus has an entry with its name.
const FormSlot<QMenu> kMenus[] = {
    ORDALO_COMPONENT(pmReTurn), ORDALO_COMPONENT(pmOpService), ORDALO_COMPONENT(pmCustomer),
    ORDALO_COMPONENT(pmFAQ),    ORDALO_COMPONENT(pmMyPage),    ORDALO_COMPONENT(pmPrice),
    ORDALO_COMPONENT(pmGrOrder), ORDALO_COMPONENT(pmEvent),
};

void makeButtons(OrdaloUi& ui)
{
    for (const SpeedButton& button : kButtons) {
        QToolButton* sp = MakeComponent(ui, button.slot, ui.pnlTop);
        sp->setText(QString::fromUtf8(button.caption));
        // Row 1 sits at y 4 and row 2 at y 35, each 24 pixels tall, so row 2 starts below the
        // 33-pixel band.
        sp->setGeometry(button.left, button.row == 1 ? 4 : 35, button.width, 24);
        sp->setAutoRaise(true);
        sp->setCursor(Qt::PointingHandCursor);
        sp->setFont(look::Dotum(12));
        look::SetTextColour(sp, Qt::black);
    }
    // The time-sale button is built with the others but starts hidden.
    ui.spSale->hide();
}

// Only the banner pane hands it over, as the sender of a banner click.
void makeBannerSender(OrdaloUi& ui)
{
    QToolButton* spTop = MakeComponent(ui, ORDALO_COMPONENT(spTop), ui.pnlTop);
    // Placed at the bar's right end, over the banner's spot, using the bar's width at build time.
    spTop->setGeometry(ui.pnlTop->width() - kBannerWidth, 0, 89, 49);
    spTop->hide();
}

// Each menu hangs under its button: the button's click shows it there
// (spCartClick), a right click on the button shows it at the mouse.
void makeMenus(OrdaloUi& ui, QWidget& window)
{
    const std::vector<TopBarMenu>& table = TopBarMenus();
    for (const FormSlot<QMenu>& slot : kMenus) {
        QMenu* menu = MakeComponent(ui, slot, &window);
        menu->setFont(look::Dotum(12));
        const auto entry = std::find_if(table.begin(), table.end(),
                                        [&](const TopBarMenu& m) { return m.name == slot.name; });
        // A menu with no table entry stays empty and gets no right-click hookup.
        if (entry == table.end())
            continue;
        for (const TopBarMenuItem& item : entry->items) {
            QAction* action = menu->addAction(QString::fromStdString(item.caption));
            action->setObjectName(QString::fromStdString(item.name));
        }
        // Only a button found under the entry's button name gets the right-click popup; the click
        // point is mapped from button coordinates to the screen.
        if (auto* button = ui.pnlTop->findChild<QToolButton*>(QString::fromStdString(entry->button))) {
            button->setContextMenuPolicy(Qt::CustomContextMenu);
            QObject::connect(button, &QWidget::customContextMenuRequested, menu,
                             [menu, button](const QPoint& at) { menu->popup(button->mapToGlobal(at)); });
        }
    }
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
    // Sized from the bar's width at build time: for a bar 900 pixels wide and kBannerWidth of 100,
    // the band spans 800.
    band->setGeometry(0, 0, bar->width() - kBannerWidth, 33);

    makeButtons(ui);
    makeMenus(ui, window);

    // The banner pane at the right end of the bar.
    TWebBrowser* banner = MakeComponent(ui, ORDALO_COMPONENT(wbAddTop), bar);
    banner->setFixedSize(kBannerWidth, 61);
    makeBannerSender(ui);

    // The stretch keeps the banner pushed to the right end; the band and buttons are placed by
    // hand, not by this layout.
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 1, 0, 1);
    layout->addStretch();
    layout->addWidget(banner);
}

} // namespace ordalo::forms
