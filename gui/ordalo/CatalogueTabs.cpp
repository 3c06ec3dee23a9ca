/*
 * Handles the catalogue page control and the controls of its list pages: page changes, the grids'
 * painting and keys, the search edit and the filter boxes. Each handler finds its page through
 * PageAt, PageOfTab or PageOf. Most of them end in OpenGoodsList with that page's tab key, which
 * runs the list again only when its filters changed. Most box handlers then call
 * ClearSellerPrices.
 */
#include "gui/ordalo/Ordalo.h"

#include "foundation/DM_CommDB.h"
#include "foundation/Strings.h"
#include "gui/ordalo/CataloguePages.h"
#include "gui/ordalo/OrdaloLook.h"
#include "gui/screen/Screen.h"
#include "ordering/GoodsListStatements.h"
#include "ordering/ListRowColour.h"
#include "ordering/StartupStatements.h"
#include "platform/app/Dialogs.h"
#include "platform/db/TADOQuery.h"
#include "platform/web/TWebBrowser.h"
#include "platform/widgets/TPageControl.h"
#include "platform/widgets/TRealDBGrid.h"
#include "platform/widgets/TSplitter.h"
#include "platform/widgets/TwCombo.h"
#include "platform/widgets/TwDataCombo.h"
#include "platform/widgets/TwEdit.h"
#include "platform/widgets/TwLabel.h"
#include "platform/widgets/VirtualKey.h"

#include <QFrame>
#include <QPalette>
#include <QToolButton>
#include <QToolTip>

#include <string>

void TfrmOrdalo::pcDrugChange(QObject* Sender)
{
    const int pageIndex = pcDrug->ActivePageIndex();
    // HOME hides the catalogue areas and loads the mall's start page again on every visit.
    if (pageIndex == 0) {
        ShowCatalogueAreas(false);
        webStart->show();
        webStart->Navigate(MallUrl);
        return;
    }
    const std::optional<ordalo::CataloguePage> page = ordalo::PageAt(*this, pageIndex);
    // An index past the list pages does nothing.
    if (!page)
        return;

    ShowCatalogueAreas(true);
    FormResize(Sender);
    ClearSellerPrices();

    CurGoodsSet = page->list();
    if (!page->tabKey().empty()) {
        // A tab's list opens only while it is inactive, so later visits keep the rows it already
        // holds.
        if (!CurGoodsSet->Active())
            OpenGoodsList(std::string(page->tabKey()));
        // Tabs 1 and 4 share one category list, which a group box of either
        // fills: a visit starts them both afresh.
        if (page->group()) {
            // sqlCTG is closed so the shared category box starts with no group's categories, and
            // its text goes back to the all-categories item.
            sqlCTG->Close();
            page->category()->SetText(ordalo::kAllCategories);
        }
        page->edit()->setFocus();
    } else {
        // The hub list opens only when MonoEnabled. Its statement is kept in ListSql only if it
        // ran, and without it the title click finds nothing to sort.
        if (!CurGoodsSet->Active() && MonoEnabled) {
            const std::string hubSql = ordalo::HubListSql();
            if (OpenSql(*CurGoodsSet, hubSql))
                ListSql.at(static_cast<std::size_t>(page->index())) = hubSql;
            pcDrug->setTabVisible(pcDrug->indexOf(tsMono), true);
        }
        page->grid()->setFocus();
    }

    // The new page paints before the detail page and the cart are asked for.
    ordalo::ProcessWindowMessages();
    // While Loading is set, the start-up shows the detail page itself.
    if (!Loading)
        ShowFirstOfferPage();
    btReFreshClick(Sender);
}

void TfrmOrdalo::ShowCatalogueAreas(bool Shown)
{
    for (QWidget* area : std::initializer_list<QWidget*>{pnlRight, Splitter1, pnlCartA, Splitter4})
        area->setVisible(Shown);
}

void TfrmOrdalo::rgListDrawCell(QObject* Sender, TDrawCellInfo& Cell)
{
    // The fields read the row being painted.
    const auto* grid = qobject_cast<const TRealDBGrid*>(Sender);
    TADOQuery* list = grid ? grid->DataSet() : nullptr;
    // A sender that is not a grid, or a list that is not active, keeps the cell's default
    // background.
    if (list && list->Active())
        Cell.Background = ordalo::look::FromTColor(ordalo::ListRowColour(list->FieldByName("CTGName").AsString()));
}

void TfrmOrdalo::rgListKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers)
{
    // Only Enter loads the current row's offers.
    if (Key != kVkReturn)
        return;
    // The name is cleared first, so it stays empty when the sender has no page or the list is
    // empty.
    lbItemName->SetCaption("");
    const std::optional<ordalo::CataloguePage> page = ordalo::PageOf(*this, Sender);
    if (!page)
        return;
    CurGoodsSet = page->list();
    if (CurGoodsSet->IsEmpty())
        return;
    CurMasterCD = CurGoodsSet->FieldByName("Goods_Master_CD").AsString();
    lbItemName->SetCaption(ordalo::Trim(CurGoodsSet->FieldByName("Goods_NM").AsString()));
    ShowSellerPrices(CurMasterCD);
}

void TfrmOrdalo::edItemKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers)
{
    if (Key != kVkReturn)
        return;
    // Enter in a search edit acts as a click on the same page's search button, the button that
    // btSearchClick checks the sender against.
    if (const std::optional<ordalo::CataloguePage> page = ordalo::PageOf(*this, Sender))
        btSearchClick(page->search());
}

void TfrmOrdalo::edItemEnter(QObject* Sender)
{
    // The edit takes the tooltip background while it has focus; edItemExit sets it back to white.
    if (auto* edit = qobject_cast<TwEdit*>(Sender))
        edit->SetColor(QToolTip::palette().color(QPalette::ToolTipBase));
}

void TfrmOrdalo::edItemExit(QObject* Sender)
{
    if (auto* edit = qobject_cast<TwEdit*>(Sender))
        edit->SetColor(Qt::white);
}

void TfrmOrdalo::edItemInputRejected(QObject*)
{
    // A longer text would not run as a search: what did not go in is told.
    ordalo::ShowMessageDialog("검색어는 " + std::to_string(ordalo::kMaxSearchChars)
                              + "자까지만 입력할 수 있습니다. 넘는 부분은 입력되지 않았습니다.");
}

void TfrmOrdalo::btSearchClick(QObject* Sender)
{
    const std::optional<ordalo::CataloguePage> page = ordalo::PageOf(*this, Sender);
    // A sender that is not a page's own search button falls back to tab "1".
    OpenGoodsList(page && page->search() == Sender ? std::string(page->tabKey()) : "1");
}

void TfrmOrdalo::cmbItem0CloseUp(QObject*)
{
    ChooseGroup("1");
    ClearSellerPrices();
}

void TfrmOrdalo::cmbItem2CloseUp(QObject*)
{
    // The offer panel keeps the first product's offers that the list shows.
    ChooseGroup("4");
}

void TfrmOrdalo::ChooseGroup(const std::string& TabKey)
{
    const std::optional<ordalo::CataloguePage> page = ordalo::PageOfTab(*this, TabKey);
    if (!page || !page->group())
        return;
    // The category list is closed and the box emptied before the new group's categories open, so
    // an item without a prefix leaves the box with no categories.
    page->categories()->Close();
    page->category()->SetText("");
    if (const std::optional<std::string> prefix = ordalo::GroupPrefix(TabKey, page->group()->ItemIndex())) {
        // First moves to the list's first row, whose CTG_CD OpenGoodsList reads below.
        if (OpenSql(*page->categories(), ordalo::CategoryListSql(*prefix)))
            page->categories()->First();
    }
    page->category()->SetText(ordalo::kAllCategories);
    OpenGoodsList(TabKey);
}

void TfrmOrdalo::cmbItem1CloseUp(QObject* Sender)
{
    const std::optional<ordalo::CataloguePage> page = ordalo::PageOf(*this, Sender);
    // With no categories listed the goods list is left as it is, but the offers clear all the
    // same.
    if (page && !page->categories()->IsEmpty())
        OpenGoodsList(std::string(page->tabKey()));
    ClearSellerPrices();
}

void TfrmOrdalo::cmbSellerCloseUp(QObject* Sender)
{
    const std::optional<ordalo::CataloguePage> page = ordalo::PageOf(*this, Sender);
    if (page) {
        // The shared list's current row is this box's choice only when it
        // names what the box shows; a box closed without a choice keeps its own.
        std::string& chosen = m_chosenSellerCD.at(static_cast<std::size_t>(page->index() - 1));
        const std::string& shown = page->seller()->Text();
        // An empty box or the all-sellers item clears the choice, so OpenGoodsList filters by no
        // seller.
        if (shown.empty() || shown == ordalo::kAllSellers)
            chosen.clear();
        else if (!sqlSeller->IsEmpty() && sqlSeller->FieldByName("Name").AsString() == shown)
            chosen = sqlSeller->FieldByName("Seller_CD").AsString();
        // With no supplier rows nothing reopens, even if the choice was just cleared.
        if (!sqlSeller->IsEmpty())
            OpenGoodsList(std::string(page->tabKey()));
    }
    ClearSellerPrices();
}

void TfrmOrdalo::cmbPriceCloseUp(QObject* Sender)
{
    if (const std::optional<ordalo::CataloguePage> page = ordalo::PageOf(*this, Sender))
        OpenGoodsList(std::string(page->tabKey()));
    ClearSellerPrices();
}
