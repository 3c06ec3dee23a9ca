/*
 * Builds the window's cart area, a fixed-height strip with a supplier summary on the left and the
 * chosen supplier's cart lines taking the rest of the width. BuildCartArea expects ui.pnlCartA to
 * exist already. It creates the two panels into their slots before buildSummary and buildLines
 * read them back from ui. Each panel is a vertical stack: a 29-pixel header of buttons and labels,
 * then a grid bound to its data source (dsCartMain or dsCart), and in the summary also a footer
 * with the cart total and the supplier count. Widgets inside headers and footers sit at fixed
 * coordinates, and only the panels themselves are stacked by layouts.
 */
#include "gui/ordalo/FormSlot.h"
#include "gui/ordalo/OrdaloLayout.h"
#include "gui/ordalo/OrdaloLook.h"
#include "platform/widgets/TRealDBGrid.h"
#include "platform/widgets/TwLabel.h"
#include "platform/widgets/TwNumLabel.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordalo::forms {
namespace {

// Places the button at a fixed spot in the header, with its caption read as UTF-8 and a hand
// cursor; the callers here ignore the returned pointer.
QPushButton* makeButton(OrdaloUi& ui, FormSlot<QPushButton> slot, QWidget* header, const char* caption, const QRect& at)
{
    QPushButton* button = MakeComponent(ui, slot, header);
    button->setText(QString::fromUtf8(caption));
    button->setGeometry(at);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Both panels use this header, so their button rows share the same height, colour and Dotum 12
// font.
QFrame* makeHeader(OrdaloUi& ui, FormSlot<QFrame> slot, QWidget* parent)
{
    QFrame* header = MakeComponent(ui, slot, parent);
    header->setFixedHeight(29);
    look::StylePanel(header, look::kPanel);
    header->setFont(look::Dotum(12));
    return header;
}

// The per-supplier summary: cart icon and buttons above, the grid, the
// total and the number of suppliers below.
void buildSummary(OrdaloUi& ui)
{
    QFrame* summary = ui.pnlCartMain;
    summary->setFixedWidth(219);
    QFrame* header = makeHeader(ui, ORDALO_COMPONENT(pnlCartHD1), summary);

    QLabel* icon = MakeComponent(ui, ORDALO_COMPONENT(Image1), header);
    icon->setGeometry(3, 4, 24, 22);
    icon->setPixmap(QPixmap(QStringLiteral(":/ordalo/cart.png")));
    TwLabel* title = MakeComponent(ui, ORDALO_COMPONENT(lbCart), header);
    title->SetCaption("장바\n구니   ");
    title->setGeometry(29, 1, 32, 27);
    title->setFont(look::Dotum(11, true));
    look::SetTextColour(title, look::kCartTitle);
    // The three buttons run from x 62 to 106, 108 to 152 and 154 to 216, 2 pixels apart, which
    // keeps them inside the panel's fixed 219-pixel width.
    makeButton(ui, ORDALO_COMPONENT(btOrder), header, "주문", QRect(62, 3, 44, 23));
    makeButton(ui, ORDALO_COMPONENT(btDel), header, "삭제", QRect(108, 3, 44, 23));
    makeButton(ui, ORDALO_COMPONENT(btReFresh), header, "새로고침", QRect(154, 3, 62, 23));

    TRealDBGrid* grid = MakeComponent(ui, ORDALO_COMPONENT(rgCart), summary);
    look::StyleGrid(grid, 20, 21);
    grid->SetShowMarkers(true, 23);
    // With both scroll bars off, the 23-pixel marker and the 103, 57 and 30 columns, 213 pixels in
    // all, have to fit the 219-pixel panel.
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    look::AddGridColumns(grid,
                         {
                             {"공급업체", "Seller_NM", 103},
                             {"주문액", "Price_T", 57, Qt::AlignRight | Qt::AlignVCenter, "#,##0", look::kWidestAmount},
                             {"주문", "JuChk", 30, Qt::AlignCenter},
                         });
    grid->FitWidestTexts();
    grid->SetDataSource(ui.dsCartMain);

    QFrame* footer = MakeComponent(ui, ORDALO_COMPONENT(Panel5), summary);
    footer->setFixedHeight(21);
    look::StylePanel(footer, Qt::white);
    footer->setFont(look::Dotum(12));
    // The caption, total, unit, count and unit sit left to right from x 4 to 214, again inside the
    // 219-pixel width.
    look::Caption(footer, "주문합계", QRect(4, 3, 52, 16));
    TwNumLabel* total = MakeComponent(ui, ORDALO_COMPONENT(lbcmPrice), footer);
    total->SetDisplayFormat("#,##0");
    total->setGeometry(56, 3, 84, 16);
    total->setFont(look::Dotum(12, true));
    look::SetTextColour(total, look::kMaroon);
    look::SetBackground(total, Qt::white);
    look::Caption(footer, "원 ", QRect(142, 3, 16, 16));
    TwLabel* sellers = MakeComponent(ui, ORDALO_COMPONENT(lbCMCnt), footer);
    sellers->setGeometry(160, 3, 36, 16);
    sellers->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sellers->setFont(look::Dotum(12, true));
    look::SetTextColour(sellers, look::kMaroon);
    look::Caption(footer, "개", QRect(198, 3, 16, 16));

    // Only the grid stretches, so in the 246-pixel area it gets roughly 246 - 29 - 21 = 196 pixels
    // between the header and the footer.
    auto* layout = new QVBoxLayout(summary);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addWidget(grid, 1);
    layout->addWidget(footer);
}

// The cart lines of the supplier chosen in the summary; only the quantity
// can be edited.
void buildLines(OrdaloUi& ui)
{
    QFrame* lines = ui.pnlCart;
    QFrame* header = makeHeader(ui, ORDALO_COMPONENT(pnlHD2), lines);
    makeButton(ui, ORDALO_COMPONENT(btAmountEdit), header, "수량수정", QRect(4, 3, 70, 23));
    makeButton(ui, ORDALO_COMPONENT(btItemDel), header, "품목삭제", QRect(78, 3, 70, 23));
    TwLabel* supplier = MakeComponent(ui, ORDALO_COMPONENT(lbSupName), header);
    supplier->SetCaption("선택된 공급업체가 없습니다.   ");
    supplier->setGeometry(156, 7, 200, 16);
    // The supplier name and line count start hidden, so the header shows only its two buttons.
    supplier->hide();
    TwLabel* count = MakeComponent(ui, ORDALO_COMPONENT(lbCaCnt), header);
    count->setGeometry(360, 7, 60, 16);
    count->hide();

    TRealDBGrid* grid = MakeComponent(ui, ORDALO_COMPONENT(rgSelCart), lines);
    grid->resize(446, 200);
    look::StyleGrid(grid, 20, 21);
    grid->SetShowMarkers(true, 22);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The vertical scroll bar is always on here, unlike the summary grid, because a supplier's
    // lines can outgrow the panel.
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    look::AddGridColumns(
        grid,
        {
            {"상품명", "Goods_NM", 150},
            {"제조사", "MAFC_NM", 66},
            {"포장단위", "GOODS_UNIT", 59, Qt::AlignCenter},
            {"단가", "LAST_PRICE", 50, Qt::AlignRight | Qt::AlignVCenter, "#,##0", look::kWidestAmount},
            {"수량", "ORDER_QTY", 30, Qt::AlignRight | Qt::AlignVCenter, "", look::kWidestQuantity},
            {"금액", "BUY_PRICE", 50, Qt::AlignRight | Qt::AlignVCenter, "#,##0", look::kWidestAmount},
            {"Cart_Chk", "Cart_Chk", 40},
        });
    // These indices follow the column list above, where 4 is ORDER_QTY and 6 is Cart_Chk.
    // Reordering that list moves which column can be edited and which is hidden.
    grid->Columns(4).SetReadOnly(false);
    grid->Columns(6).SetVisible(false);
    // Grid-wide editing is turned on, but 4 is the only column switched out of read-only.
    grid->SetAllowEditing(true);
    grid->SetDataSource(ui.dsCart);

    auto* layout = new QVBoxLayout(lines);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addWidget(grid, 1);
}

} // namespace

void BuildCartArea(OrdaloUi& ui)
{
    QFrame* area = ui.pnlCartA;
    area->setFixedHeight(246);
    look::StylePanel(area, look::kWindow);
    MakeComponent(ui, ORDALO_COMPONENT(pnlCartMain), area);
    MakeComponent(ui, ORDALO_COMPONENT(pnlCart), area);
    buildSummary(ui);
    buildLines(ui);

    auto* layout = new QHBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    // The lines panel gets stretch 1, so it takes whatever width the summary's fixed 219 leaves.
    layout->setSpacing(2);
    layout->addWidget(ui.pnlCartMain);
    layout->addWidget(ui.pnlCart, 1);
}

} // namespace ordalo::forms
