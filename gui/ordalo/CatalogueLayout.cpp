#include "gui/ordalo/FormSlot.h"
#include "gui/ordalo/ListColumns.h"
#include "gui/ordalo/ListPages.h"
#include "gui/ordalo/OrdaloLayout.h"
#include "gui/ordalo/OrdaloLook.h"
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

// The grid stands at the width of its columns' shares: the figures are
// fitted only when the window lays the columns out.
TRealDBGrid* makeListGrid(OrdaloUi& ui, const ListPage& design, QWidget* page)
{
    TRealDBGrid* grid = MakeComponent(ui, design.grid, page);
    grid->resize(kListGridWidth, 300);
    look::StyleGrid(grid, design.rowHeight, 21);
    for (const ListColumn& column : ListColumns())
        look::AddGridColumn(grid, column.shown);
    grid->SetDataSource(ui.*design.source);
    return grid;
}

QWidget* addPage(OrdaloUi& ui, TPageControl* pages, FormSlot<QWidget> slot, int imageIndex, const char* caption)
{
    QWidget* sheet = MakeComponent(ui, slot, static_cast<QWidget*>(pages));
    look::SetBackground(sheet, look::kWindow);
    pages->addTab(sheet, QIcon(ui.ImageList1.at(static_cast<std::size_t>(imageIndex))), QString::fromUtf8(caption));
    return sheet;
}

// HOME: the mall's pages, with the debug button in the top right corner and
// the debug memo along the bottom, both hidden until Ctrl+F7.
void buildHomePage(OrdaloUi& ui)
{
    auto* layout = new QGridLayout(ui.tsWeb);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setRowStretch(0, 1);

    TWebBrowser* home = MakeComponent(ui, ORDALO_COMPONENT(webStart), ui.tsWeb);
    layout->addWidget(home, 0, 0);

    QPushButton* debugButton = MakeComponent(ui, ORDALO_COMPONENT(Button1), ui.tsWeb);
    debugButton->setText(QStringLiteral("Button1"));
    debugButton->setFixedSize(75, 25);
    debugButton->hide();
    layout->addWidget(debugButton, 0, 0, Qt::AlignTop | Qt::AlignRight);

    QPlainTextEdit* memo = MakeComponent(ui, ORDALO_COMPONENT(Memo1), ui.tsWeb);
    memo->setFixedHeight(52);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->hide();
    layout->addWidget(memo, 1, 0);
}

} // namespace

void BuildCatalogue(OrdaloUi& ui)
{
    TPageControl* pages = ui.pcDrug;
    pages->setFont(look::Dotum(13));
    pages->SetTabWidth(111);
    pages->setIconSize(QSize(16, 16));
    pages->tabBar()->setCursor(Qt::PointingHandCursor);
    // A caption wider than its tab ends in an ellipsis instead of losing
    // both its ends.
    pages->tabBar()->setElideMode(Qt::ElideRight);
    addPage(ui, pages, ORDALO_COMPONENT(tsWeb), 0, "HOME");
    for (const ListPage& design : ListPages())
        addPage(ui, pages, design.sheet, design.imageIndex, design.caption);

    buildHomePage(ui);

    // Pages 1 to 4: the filter panel above the list; page 5: the list alone.
    for (const ListPage& design : ListPages()) {
        QWidget* sheet = ui.*design.sheet.member;
        TRealDBGrid* grid = makeListGrid(ui, design, sheet);
        auto* layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(grid, 1);
    }
}

} // namespace ordalo::forms
