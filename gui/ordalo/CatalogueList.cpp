/*
 * Opens, re-sorts and clears the goods lists of the catalogue pages, and steers the detail page
 * that follows them. OpenGoodsList gathers a page's filter controls into GoodsListFilters and
 * builds the statement. It runs that statement only when it, or the moment whose figures it reads,
 * differs from what ListSql and m_listFiguresAt remember for that page index. The title click
 * re-sorts from that remembered statement, so it does nothing until OpenGoodsList has run it once.
 * Both set CurGoodsSet, which ShowFirstOfferPage reads for the current product.
 * PruneInvisibleGoods runs its deletes inside one transaction.
 */
#include "gui/ordalo/Ordalo.h"

#include "foundation/DM_CommDB.h"
#include "foundation/MD_Const.h"
#include "gui/ordalo/CataloguePages.h"
#include "gui/ordalo/ListColumns.h"
#include "mall/MallPath.h"
#include "ordering/GoodsListStatements.h"
#include "ordering/OfferStatements.h"
#include "ordering/StartupStatements.h"
#include "ordering/TitleSort.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/ScopedTransaction.h"
#include "platform/db/TADOQuery.h"
#include "platform/web/TWebBrowser.h"
#include "platform/widgets/TPageControl.h"
#include "platform/widgets/TRealDBGrid.h"
#include "platform/widgets/TwCombo.h"
#include "platform/widgets/TwDataCombo.h"
#include "platform/widgets/TwEdit.h"
#include "platform/widgets/TwLabel.h"

#include <span>
#include <vector>

namespace {

// Sets every column's sort mark to 0 except `except`, so the clicked column keeps its current mark
// for NextTitleSort to advance from.
void ClearSortMarks(TRealDBGrid& grid, const TDBGridColumn* except = nullptr)
{
    for (int i = 0; i < grid.ColumnCount(); ++i)
        if (&grid.Columns(i) != except)
            grid.Columns(i).SetSortMark(0);
}

} // namespace

void TfrmOrdalo::OpenGoodsList(const std::string& TabKey)
{
    // sqlSupPrice is closed on every call, before any check, including calls that find no page.
    sqlSupPrice->Close();
    // An unknown or empty tab key gives no page and nothing else happens; the hub-goods tab has an
    // empty key and is never found here.
    const std::optional<ordalo::CataloguePage> page = ordalo::PageOfTab(*this, TabKey);
    if (!page)
        return;

    ordalo::GoodsListFilters filters;
    filters.tabKey = TabKey;
    // Only tabs with a group box have one; the others filter as if its first item (0) were chosen.
    filters.groupIndex = page->group() ? page->group()->ItemIndex() : 0;
    filters.categoryText = page->category()->Text();
    // The category code comes from the current row of the category list, not from the text in the
    // box.
    filters.categoryCd = page->categories()->FieldByName("CTG_CD").AsString();
    filters.sellerText = page->seller()->Text();
    // m_chosenSellerCD counts from 0 while pages count from 1, so page 2 reads element 1; at()
    // throws if the vector is shorter.
    filters.sellerCd = m_chosenSellerCD.at(static_cast<std::size_t>(page->index() - 1));
    filters.priceIndex = page->price()->ItemIndex();
    filters.findIndex = page->find()->ItemIndex();
    filters.searchText = page->edit()->Text();
    ClearSortMarks(*page->grid());

    const std::optional<std::string> sql = ordalo::GoodsListSql(filters, StartStamp);
    // A list that reads the figures shows those of this moment.
    const std::optional<std::string> figuresAt =
        ordalo::ListReadsFigures(filters) ? std::optional<std::string>(StartStamp) : std::nullopt;
    // ListSql and m_listFiguresAt are indexed by page index directly, so element 0 belongs to HOME
    // and is not used here.
    std::string& listSql = ListSql.at(static_cast<std::size_t>(page->index()));
    std::optional<std::string>& listFiguresAt = m_listFiguresAt.at(static_cast<std::size_t>(page->index()));
    // Same statement and same moment means the open list already shows these rows. A list that
    // reads no figures has nullopt on both sides, so only the statement is compared.
    if (sql && *sql == listSql && figuresAt == listFiguresAt)
        return;
    // A statement that does not run (or cannot be built) is not remembered,
    // so the same filters try it again.
    listSql.clear();
    listFiguresAt.reset();
    // On failure the list is closed and the count reads 0, rather than showing rows of the
    // previous filters.
    if (!sql || !OpenListSql(*page->list(), *sql, figuresAt)) {
        page->list()->Close();
        page->count()->SetCaption("0");
        return;
    }
    listSql = *sql;
    listFiguresAt = figuresAt;
    CurGoodsSet = page->list();
    // The count gets thousands separators: 12345 rows show as 12,345.
    page->count()->SetCaption(FormatFloat("#,##0", CurGoodsSet->RecordCount()));
    // ClearSortMarks above cleared all marks, so after a fresh open only column 1 carries mark 1.
    page->grid()->Columns(1).SetSortMark(1);
    // During start-up (Loading), FormActivate shows the detail page itself once the first list is
    // open.
    if (!Loading)
        ShowFirstOfferPage();
    // An empty list leaves CurMasterCD empty, and ShowSellerPrices gets that empty code.
    CurMasterCD = CurGoodsSet->IsEmpty() ? std::string() : CurGoodsSet->FieldByName("Goods_Master_CD").AsString();
    ShowSellerPrices(CurMasterCD);
}

void TfrmOrdalo::ShowFirstOfferPage()
{
    // No list, or an empty one, gives an empty master code; FirstOfferSql decides whether that
    // still builds a statement.
    const std::string masterCd =
        CurGoodsSet && !CurGoodsSet->IsEmpty() ? CurGoodsSet->FieldByName("Goods_Master_CD").AsString() : std::string();
    const std::optional<std::string> sql = ordalo::FirstOfferSql(masterCd);
    if (!sql)
        return;
    // When the statement fails or finds no offer, nothing is navigated and the detail page keeps
    // what it showed.
    if (!OpenSql(*sqlOpen, *sql) || sqlOpen->IsEmpty())
        return;
    // The second argument tells DetailPagePath whether page 5, the hub-goods tab, is active. If it
    // gives no path, the page stays as it is.
    if (const auto path =
            ordalo::DetailPagePath(sqlOpen->FieldByName("Goods_CD").AsString(), pcDrug->ActivePageIndex() == 5))
        webCont->Navigate(MallUrl + *path);
}

void TfrmOrdalo::PruneInvisibleGoods()
{
    // One after the other, each whatever became of the one before; in one
    // transaction, which spares the database a commit per delete.
    const std::vector<std::string> deletes = ordalo::PruneSql(UserChk.User_Group_CD, UserChk.Object_Detail_CD);
    // With no deletes, no transaction is begun.
    if (deletes.empty())
        return;
    // The commit comes only after the loop has run every delete in order.
    ordalo::ScopedTransaction transaction(dmOrdalo->conOrdaloData);
    for (const std::string& sql : deletes)
        ExecSql(sql);
    transaction.commit();
}

void TfrmOrdalo::rgListColumnTitleClick(QObject*, TDBGridColumn& Column)
{
    // The click acts on the active page, not on the grid that sent it; HOME gives no page.
    const std::optional<ordalo::CataloguePage> page = ordalo::PageAt(*this, pcDrug->ActivePageIndex());
    if (!page)
        return;
    CurGoodsSet = page->list();
    std::string& listSql = ListSql.at(static_cast<std::size_t>(page->index()));
    const std::span<const ordalo::forms::ListColumn> columns = ordalo::forms::ListColumns();
    // A negative index becomes a huge size_t and fails the size check below.
    const auto column = static_cast<std::size_t>(Column.Index());
    // A list without a statement of its own has nothing to sort.
    if (listSql.empty() || column >= columns.size())
        return;
    ClearSortMarks(*page->grid(), &Column);
    // NextTitleSort turns the current mark and the column's sort key into the next mark and order.
    // The single ListOrder member holds the result for whichever page is sorted.
    const ordalo::TitleSort sort = ordalo::NextTitleSort(Column.SortMark(), columns[column].sortKey);
    ListOrder = sort.order;
    Column.SetSortMark(sort.mark);
    // The rows of the list's own moment, re-sorted.
    std::optional<std::string>& listFiguresAt = m_listFiguresAt.at(static_cast<std::size_t>(page->index()));
    // The remembered statement runs again with the new order and the same figures moment, so it
    // returns the rows the list already showed. On failure the statement is forgotten: the next
    // OpenGoodsList runs it afresh, and title clicks do nothing until then.
    if (!OpenListSql(*CurGoodsSet, ordalo::SortedListSql(listSql, ListOrder), listFiguresAt)) {
        listSql.clear();
        listFiguresAt.reset();
    }
}

void TfrmOrdalo::rgListRowChange(QObject*)
{
    // Nothing: a list's offers follow Enter or a double click, not the
    // moves of its current row.
}
