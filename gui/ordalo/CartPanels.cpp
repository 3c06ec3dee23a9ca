#include "gui/ordalo/Ordalo.h"

#include "foundation/DM_CommDB.h"
#include "foundation/Strings.h"
#include "ordering/CartAmounts.h"
#include "ordering/CartStatements.h"
#include "ordering/TitleSort.h"
#include "platform/db/TADOQuery.h"
#include "platform/widgets/TPageControl.h"
#include "platform/widgets/TRealDBGrid.h"
#include "platform/widgets/TwLabel.h"
#include "platform/widgets/TwNumLabel.h"

namespace {

constexpr int kMainPage = 1;
constexpr int kHubPage = 5;
// The columns of the cart line grid that sort (the hidden tick column does not).
constexpr int kSortedColumns = 6;

// A click on a cart panel's marker: turns the tick of the list's current row,
// which `keyField` names to `tickSql`, and goes back to that row once the
// list is read again. A key that gives no statement, or a statement that
// fails, changes nothing.
template <class Exec>
void ToggleTick(TADOQuery& list, const char* keyField, std::optional<std::string> (*tickSql)(std::string_view),
                Exec exec)
{
    if (list.IsEmpty())
        return;
    const std::string key = ordalo::Trim(list.FieldByName(keyField).AsString());
    const std::optional<std::string> tick = tickSql(key);
    if (!tick || !exec(*tick))
        return;
    list.Requery();
    list.Locate(keyField, key);
}

} // namespace

void TfrmOrdalo::RefreshCartSummary(std::string& SellerCD)
{
    if (sqlCartMain->Active()) {
        sqlCartMain->Requery();
    } else {
        OpenSql(*sqlCartMain, ordalo::CartSummarySql());
    }
    if (sqlCartMain->IsEmpty()) {
        lbCMCnt->SetCaption("");
        lbcmPrice->SetValue(0);
    } else {
        lbCMCnt->SetCaption(std::to_string(sqlCartMain->RecordCount()));
        // The caller gets the first supplier back when it named none.
        if (SellerCD.empty())
            SellerCD = sqlCartMain->FieldByName("Seller_CD").AsString();
        sqlCartMain->Locate("Seller_CD", SellerCD);
        const bool total = OpenSql(*sqlOpen, ordalo::CartTotalSql());
        lbcmPrice->SetValue(total ? static_cast<double>(sqlOpen->FieldByName("Price_T").AsInteger()) : 0);
    }
    ShowSellerCart(SellerCD);
}

void TfrmOrdalo::ShowSellerCart(const std::string& SellerCD)
{
    // Shown in the lines' own order; the titles keep their sort marks.
    CartSql = ordalo::CartLinesSql(SellerCD);
    if (OpenSql(*sqlCart, CartSql) && !sqlCart->IsEmpty())
        sqlCart->Last();
}

void TfrmOrdalo::sqlCartMainCalcFields(TADOQuery& DataSet)
{
    DataSet.FieldByName("JuChk").SetValue(
        ordalo::OrderPossibleText(DataSet.FieldByName("Price_T").AsFloat(), DataSet.FieldByName("Price_S").AsFloat()));
}

void TfrmOrdalo::rgCartRowChange(QObject*)
{
    if (sqlCartMain->IsEmpty())
        return;
    CurSellerCD = sqlCartMain->FieldByName("Seller_CD").AsString();
    ShowSellerCart(CurSellerCD);
}

void TfrmOrdalo::rgCartMarkerClick(QObject*, int)
{
    ToggleTick(*sqlCartMain, "Seller_CD", ordalo::SellerTickSql,
               [this](const std::string& sql) { return ExecSql(sql); });
}

void TfrmOrdalo::rgCartDrawMarker(QObject*, TDrawMarkerInfo& Marker)
{
    Marker.Value = sqlCartMain->FieldByName("sCheck").AsBoolean();
}

void TfrmOrdalo::rgSelCartMarkerClick(QObject*, int)
{
    ToggleTick(*sqlCart, "GOODS_CD", ordalo::CartLineTickSql, [this](const std::string& sql) { return ExecSql(sql); });
}

void TfrmOrdalo::rgSelCartDrawMarker(QObject*, TDrawMarkerInfo& Marker)
{
    Marker.Value = sqlCart->FieldByName("Cart_Chk").AsBoolean();
}

void TfrmOrdalo::rgSelCartColumnTitleClick(QObject*, TDBGridColumn& AColumn)
{
    for (int column = 0; column < kSortedColumns; ++column)
        if (column != AColumn.Index())
            rgSelCart->Columns(column).SetSortMark(0);
    const std::optional<std::string> key = ordalo::CartSortKey(AColumn.Index());
    if (!key)
        return;
    const ordalo::TitleSort sort = ordalo::NextTitleSort(AColumn.SortMark(), *key);
    AColumn.SetSortMark(sort.mark);
    CartOrder = sort.order;
    OpenSql(*sqlCart, ordalo::SortedCartSql(CartSql, CartOrder));
}

void TfrmOrdalo::rgSelCartDblClick(QObject*)
{
    if (sqlCart->IsEmpty())
        return;
    const std::string goodsCd = sqlCart->FieldByName("GOODS_CD").AsString();
    const std::optional<std::string> goods = ordalo::CartLineGoodsSql(goodsCd);
    if (!goods)
        return;
    if (!OpenSql(*sqlOpen, *goods) || sqlOpen->IsEmpty())
        return;
    const std::string masterCd = sqlOpen->FieldByName("Goods_Master_CD").AsString();
    const bool hubGoods = sqlOpen->FieldByName("Mono_Chk").AsString() == "Y";

    // The hub-goods tab is reached through its own tab change, which reads
    // the cart again; page 1 is only selected.
    TADOQuery* list = hubGoods ? sqlMono : sqlMain;
    TRealDBGrid* grid = hubGoods ? rgMono : rgList;
    pcDrug->SetActivePageIndex(hubGoods ? kHubPage : kMainPage);
    if (hubGoods)
        pcDrugChange(pcDrug);
    if (list->Locate("Goods_Master_CD", masterCd)) {
        CurMasterCD = masterCd;
        rgListDblClick(grid);
    }
    if (sqlSupPrice->Locate("Goods_CD", goodsCd))
        rgBusiListRowChange(rgBusiList);
}
