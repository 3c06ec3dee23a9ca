/*
 * Builds the right panel from top to bottom: the offer grid in pnlSup, the current offer's details
 * in pnlInfo, and the webCont browser pane. Both sub-panels have fixed heights, and the vertical
 * layout gives all remaining height to the browser through its stretch factor. pnlSup starts at 22
 * pixels, and ShowSellerPrices later sets it from the number of offers. ui.pnlRight must exist
 * beforehand, and dsSupPrice must already be made when the grid is bound to it, so BuildQueries
 * has to run first.
 */
#include "gui/ordalo/FormSlot.h"
#include "gui/ordalo/OrdaloLayout.h"
#include "gui/ordalo/OrdaloLook.h"
#include "platform/web/TWebBrowser.h"
#include "platform/widgets/TClickLabel.h"
#include "platform/widgets/TRealDBGrid.h"
#include "platform/widgets/TwEdit.h"
#include "platform/widgets/TwLabel.h"
#include "platform/widgets/TwNumLabel.h"

#include <QFrame>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace ordalo::forms {
namespace {

// Makes the label in its slot at a fixed position with the 12-pixel Dotum font, bold when asked.
TwLabel* makeLabel(OrdaloUi& ui, FormSlot<TwLabel> slot, QWidget* parent, const char* caption, const QRect& at,
                   bool bold = false)
{
    TwLabel* label = MakeComponent(ui, slot, parent);
    label->SetCaption(caption);
    label->setGeometry(at);
    label->setFont(look::Dotum(12, bold));
    return label;
}

// Makes an amount label that shows its value with thousands separators, for example 30000 as
// 30,000.
TwNumLabel* makeAmount(OrdaloUi& ui, FormSlot<TwNumLabel> slot, QWidget* parent, const QRect& at)
{
    TwNumLabel* amount = MakeComponent(ui, slot, parent);
    amount->SetDisplayFormat("#,##0");
    amount->setGeometry(at);
    amount->setFont(look::Dotum(12));
    return amount;
}

// Every offer of the chosen product; ShowSellerPrices sizes the panel so
// that all of them show.
void buildOffers(OrdaloUi& ui)
{
    QFrame* offers = MakeComponent(ui, ORDALO_COMPONENT(pnlSup), ui.pnlRight);
    offers->setFixedHeight(22);
    TRealDBGrid* grid = MakeComponent(ui, ORDALO_COMPONENT(rgBusiList), offers);
    look::StyleGrid(grid, 21, 21);
    // Both scroll bars are off because the panel is sized to show every offer.
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // ShowSellerPrices addresses columns 0 and 3 by index (the supplier name's width and the
    // stock's visibility), so this order must be kept.
    look::AddGridColumns(grid,
                         {
                             {"공급업체명", "Seller_NM", 159},
                             {"가격구분", "PrType", 60, Qt::AlignCenter},
                             {"가격", "lPrice", 57, Qt::AlignRight | Qt::AlignVCenter, "#,##0", look::kWidestAmount},
                             {"재고", "Goods_Cnt", 54, Qt::AlignRight | Qt::AlignVCenter, "#,##0", look::kWidestStock},
                         });
    // Fitting runs after the columns are added, so that price and stock widen enough to show their
    // widest figures whole.
    grid->FitWidestTexts();
    grid->SetDataSource(ui.dsSupPrice);
    auto* layout = new QVBoxLayout(offers);
    // With zero margins the grid fills the panel, whose height alone then decides how many rows
    // show.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid);
}

// The current offer's details, the quantity and the add button.
void buildInfo(OrdaloUi& ui)
{
    QFrame* info = MakeComponent(ui, ORDALO_COMPONENT(pnlInfo), ui.pnlRight);
    // The height of 140 leaves room below the lowest widget, the quantity edit, which ends at 110
    // + 22 = 132.
    info->setFixedHeight(140);
    look::StylePanel(info, look::kPanel);

    makeLabel(ui, ORDALO_COMPONENT(lbItemName), info, "", QRect(6, 4, 250, 16), true);
    TwLabel* offers = makeLabel(ui, ORDALO_COMPONENT(lbSelCnt), info, "", QRect(260, 4, 64, 16), true);
    offers->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    makeLabel(ui, ORDALO_COMPONENT(wLabel16), info, "최소주문금액", QRect(6, 22, 80, 16));
    makeAmount(ui, ORDALO_COMPONENT(lbMin), info, QRect(86, 22, 80, 16));
    makeLabel(ui, ORDALO_COMPONENT(Label1), info, "원 ", QRect(168, 22, 16, 16));
    makeLabel(ui, ORDALO_COMPONENT(wLabel2), info, "현재주문금액", QRect(6, 39, 80, 16));
    TwNumLabel* cartAmount = makeAmount(ui, ORDALO_COMPONENT(lbCurSum), info, QRect(86, 39, 80, 16));
    cartAmount->setFont(look::Dotum(12, true));
    look::SetTextColour(cartAmount, look::kGreen);
    makeLabel(ui, ORDALO_COMPONENT(Label2), info, "원 ", QRect(168, 39, 16, 16));
    // The sale kind and its period on a row of their own: a period reads
    // "MM-DD hh:mm:ss~MM-DD hh:mm:ss", wider than the room beside the amounts.
    makeLabel(ui, ORDALO_COMPONENT(lbSale), info, "", QRect(6, 56, 56, 16), true);
    makeLabel(ui, ORDALO_COMPONENT(lbSaleTime), info, "", QRect(64, 56, 262, 16));

    QPlainTextEdit* delivery = MakeComponent(ui, ORDALO_COMPONENT(Memo2), info);
    delivery->setGeometry(6, 74, 320, 32);
    delivery->setFont(look::Dotum(12));
    // The memo is only 32 pixels high, so a longer delivery message scrolls; the bar is always
    // shown.
    delivery->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    delivery->setReadOnly(true);
    look::SetTextColour(delivery, look::kBlue);

    makeLabel(ui, ORDALO_COMPONENT(lbAmount), info, "수량", QRect(6, 113, 28, 16));
    TwEdit* quantity = MakeComponent(ui, ORDALO_COMPONENT(edAmount), info);
    quantity->setGeometry(36, 110, 56, 22);
    quantity->setAlignment(Qt::AlignRight);
    // The quantity starts at 1.
    quantity->SetText("1");

    TClickLabel* add = MakeComponent(ui, ORDALO_COMPONENT(btSel), info);
    // The add button is a clickable label showing a picture from the resources.
    add->setPixmap(QPixmap(QStringLiteral(":/ordalo/add_to_cart.gif")));
    add->setGeometry(98, 109, 84, 24);
    add->setCursor(Qt::PointingHandCursor);

    TClickLabel* outcome = MakeComponent(ui, ORDALO_COMPONENT(lbCartInfo), info);
    outcome->setGeometry(188, 113, 138, 16);
    outcome->setFont(look::Dotum(12, true));
    outcome->setCursor(Qt::PointingHandCursor);
}

} // namespace

void BuildRightPanel(OrdaloUi& ui)
{
    QFrame* panel = ui.pnlRight;
    // The width of 332 matches the info rows: they start at 6 and end at 6 + 320 = 326, leaving a
    // 6-pixel margin on the right as on the left.
    panel->setFixedWidth(332);
    look::StylePanel(panel, look::kWindow);
    buildOffers(ui);
    buildInfo(ui);
    TWebBrowser* detail = MakeComponent(ui, ORDALO_COMPONENT(webCont), panel);

    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ui.pnlSup);
    layout->addWidget(ui.pnlInfo);
    // Stretch 1 gives the detail pane all the height the two fixed panels leave.
    layout->addWidget(detail, 1);
}

} // namespace ordalo::forms
