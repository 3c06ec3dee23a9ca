#include "forms/ordering/FormSlot.h"
#include "forms/ordering/OrdaloLayout.h"
#include "forms/ordering/OrdaloLook.h"
#include "forms/ordering/TOrdaloEvent.h"
#include "platform/web/TWebBrowser.h"
#include "platform/widgets/TPageControl.h"
#include "platform/widgets/TRealDBGrid.h"

#include <QGridLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QVBoxLayout>

namespace ordalo::forms {
namespace {

struct Page {
    FormSlot<QWidget> slot;
    const char* caption;
    int imageIndex;
};

// By page index.
const Page kPages[] = {
    {ORDALO_COMPONENT(tsWeb), "HOME", 0},
    {ORDALO_COMPONENT(tsMain), "전체상품몰", 1},
    {ORDALO_COMPONENT(tsEtc), "처방의약품", 5},
    {ORDALO_COMPONENT(tsGen), "일반의약품", 4},
    {ORDALO_COMPONENT(tsEsc), "의약외품", 2},
    {ORDALO_COMPONENT(tsMono), "Kelmora거점상품", 3},
};

struct ListGrid {
    FormSlot<TRealDBGrid> slot;
    TDataSource* TfrmOrdalo::*source;
    int rowHeight;
};

// By page, from page 1.
const ListGrid kListGrids[] = {
    {ORDALO_COMPONENT(rgList), &TfrmOrdalo::dsMain, 20},
    {ORDALO_COMPONENT(rgList1), &TfrmOrdalo::dsEtc, 20},
    {ORDALO_COMPONENT(rgList2), &TfrmOrdalo::dsOtc, 20},
    {ORDALO_COMPONENT(rgList3), &TfrmOrdalo::dsEsc, 20},
    {ORDALO_COMPONENT(rgMono), &TfrmOrdalo::dsMono, 18},
};

// The widths of a 661-pixel grid; the creation handler takes the columns'
// shares of the grid's width from them.
constexpr int kListGridWidth = 661;

void makeListGrid(TfrmOrdalo& form, const ListGrid& design, QWidget* page)
{
    TRealDBGrid* grid = MakeComponent(form, design.slot, page);
    grid->resize(kListGridWidth, 300);
    look::StyleGrid(grid, design.rowHeight, 21);
    look::AddGridColumns(grid, {
                                   {"분류", "CTGName", 63, Qt::AlignCenter},
                                   {"상 품 명", "Goods_NM", 240},
                                   {"규격", "Goods_Stnd", 72},
                                   {"제조사", "Mafc_NM", 133},
                                   {"포장단위", "Goods_Unit", 74, Qt::AlignCenter},
                                   {"최저가", "Price_L", 60, Qt::AlignRight | Qt::AlignVCenter, "#,##0"},
                               });
    grid->SetDataSource(form.*design.source);
    grid->OnDblClick = Bind(form, &TfrmOrdalo::rgListDblClick);
    grid->OnKeyDown = Bind(form, &TfrmOrdalo::rgListKeyDown);
    grid->OnColumnTitleClick = Bind(form, &TfrmOrdalo::rgListColumnTitleClick);
    grid->OnDrawCell = Bind(form, &TfrmOrdalo::rgListDrawCell);
    grid->OnRowChange = Bind(form, &TfrmOrdalo::rgListRowChange);
}

// HOME: the mall's pages, with the debug button in the top right corner and
// the debug memo along the bottom, both hidden until Ctrl+F7.
void buildHomePage(TfrmOrdalo& form)
{
    auto* layout = new QGridLayout(form.tsWeb);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setRowStretch(0, 1);

    TWebBrowser* home = MakeComponent(form, ORDALO_COMPONENT(webStart), form.tsWeb);
    home->OnTitleChange = BindSender(form, home, &TfrmOrdalo::webStartTitleChange);
    home->OnNewWindow2 = BindSender(form, home, &TfrmOrdalo::webStartNewWindow2);
    layout->addWidget(home, 0, 0);

    QPushButton* debugButton = MakeComponent(form, ORDALO_COMPONENT(Button1), form.tsWeb);
    debugButton->setText(QStringLiteral("Button1"));
    debugButton->setFixedSize(75, 25);
    debugButton->hide();
    QObject::connect(debugButton, &QPushButton::clicked, &form, [&form, debugButton] { form.Button1Click(debugButton); });
    layout->addWidget(debugButton, 0, 0, Qt::AlignTop | Qt::AlignRight);

    QPlainTextEdit* memo = MakeComponent(form, ORDALO_COMPONENT(Memo1), form.tsWeb);
    memo->setFixedHeight(52);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->hide();
    layout->addWidget(memo, 1, 0);
}

} // namespace

void BuildCatalogue(TfrmOrdalo& form)
{
    TPageControl* pages = form.pcDrug;
    pages->setFont(look::Dotum(13));
    pages->SetTabWidth(111);
    pages->setIconSize(QSize(16, 16));
    pages->tabBar()->setCursor(Qt::PointingHandCursor);
    // A caption wider than its tab ends in an ellipsis instead of losing
    // both its ends.
    pages->tabBar()->setElideMode(Qt::ElideRight);
    for (const Page& page : kPages) {
        QWidget* sheet = MakeComponent(form, page.slot, static_cast<QWidget*>(pages));
        look::SetBackground(sheet, look::kWindow);
        pages->addTab(sheet, QIcon(form.ImageList1.at(static_cast<std::size_t>(page.imageIndex))),
                      QString::fromUtf8(page.caption));
    }
    pages->OnChange = Bind(form, &TfrmOrdalo::pcDrugChange);

    buildHomePage(form);

    // Pages 1 to 4: the filter panel above the list; page 5: the list alone.
    for (std::size_t i = 0; i < std::size(kListGrids); ++i) {
        QWidget* sheet = form.*kPages[i + 1].slot.member;
        makeListGrid(form, kListGrids[i], sheet);
        auto* layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(form.*kListGrids[i].slot.member, 1);
    }
}

} // namespace ordalo::forms
