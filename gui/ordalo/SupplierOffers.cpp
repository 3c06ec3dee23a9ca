/*
 * Lists the supplier offers of the chosen product and keeps the offer details in step with the
 * selected offer. A double-click on a catalogue grid picks the product and asks the mall for its
 * goods info when the code allows it. ShowSellerPrices then opens sqlSupPrice, puts a ticked
 * supplier's offer first, sizes the grid panel and fills the labels. rgBusiListRowChange and
 * ShowGoodsSale fill the minimum amount, the supplier's cart amount, the delivery memo, the sale
 * labels and the detail page. sqlOpen is shared scratch: ShowSellerPrices walks it, and the row
 * change reopens it through ShowGoodsSale, so those steps must run in this order.
 */
#include "gui/ordalo/Ordalo.h"

#include "foundation/DM_CommDB.h"
#include "foundation/MD_Const.h"
#include "foundation/Strings.h"
#include "gui/ordalo/CataloguePages.h"
#include "mall/MallCall.h"
#include "mall/MallPath.h"
#include "mall/MallReply.h"
#include "ordering/OfferDetails.h"
#include "ordering/OfferStatements.h"
#include "platform/db/TADOQuery.h"
#include "platform/web/TWebBrowser.h"
#include "platform/widgets/TClickLabel.h"
#include "platform/widgets/TPageControl.h"
#include "platform/widgets/TRealDBGrid.h"
#include "platform/widgets/TwEdit.h"
#include "platform/widgets/TwLabel.h"
#include "platform/widgets/TwNumLabel.h"

#include <QFrame>
#include <QPlainTextEdit>

namespace {

// The offer grid's title row and each of its rows.
constexpr int kTitleHeight = 23;
constexpr int kOfferHeight = 21;

} // namespace

void TfrmOrdalo::ShowSellerPrices(const std::string& GoodsMasterCD)
{
    std::optional<std::string> sql;
    // An empty code yields no statement, so the query is closed and counts as empty. Page 5, the
    // hub goods, uses its own statement.
    if (!GoodsMasterCD.empty())
        sql = pcDrug->ActivePageIndex() == 5 ? ordalo::HubOfferSql(GoodsMasterCD)
                                             : ordalo::OfferSql(GoodsMasterCD, StartStamp, UserChk.User_Group_CD);
    if (sql) {
        // The grid reports the first offer while the query opens.
        OpenSql(*sqlSupPrice, *sql);
    } else {
        sqlSupPrice->Close();
    }
    // With no offers the panel shrinks to the title row alone, the count reads 0, and the row
    // change clears the details.
    if (sqlSupPrice->IsEmpty()) {
        pnlSup->setFixedHeight(kTitleHeight);
        lbSelCnt->SetCaption("0");
        lbItemName->SetCaption("");
        lbSale->SetCaption("");
        lbSaleTime->SetCaption("");
        rgBusiListRowChange(rgBusiList);
        return;
    }

    // The offer of a ticked supplier goes first.
    bool preselected = false;
    // The walk stops at the first ticked supplier that Locate finds among the offers; Locate makes
    // that offer sqlSupPrice's current row.
    if (OpenSql(*sqlOpen, ordalo::TickedSellersSql()))
        for (sqlOpen->First(); !sqlOpen->Eof() && !preselected; sqlOpen->Next())
            preselected = sqlSupPrice->Locate("Seller_CD", TVariant(sqlOpen->FieldByName("Seller_CD").AsInteger()));
    // After the walk: the row change reads its own rows on sqlOpen.
    if (preselected)
        rgBusiListRowChange(rgBusiList);

    // This reads the current offer. When it is "Y", the stock column is hidden and the name column
    // takes its room: 159 + 54 = 213.
    const bool stockByOrder = sqlSupPrice->FieldByName("Object_Stock_YN").AsString() == "Y";
    rgBusiList->Columns(0).SetWidth(stockByOrder ? 213 : 159);
    rgBusiList->Columns(3).SetVisible(!stockByOrder);
    rgBusiList->FitWidestTexts();

    const int offers = sqlSupPrice->RecordCount();
    // For example, three offers give 21 × 3 + 23 = 86 pixels: the title row plus every offer,
    // since the grid has no scroll bars.
    pnlSup->setFixedHeight(kOfferHeight * offers + kTitleHeight);
    lbSelCnt->SetCaption(std::to_string(offers));
    // The product name stays empty when no list is current.
    lbItemName->SetCaption(CurGoodsSet ? ordalo::Trim(CurGoodsSet->FieldByName("Goods_NM").AsString()) : "");
    ShowGoodsSale(ordalo::Trim(sqlSupPrice->FieldByName("Goods_CD").AsString()));
    edAmount->setFocus();
}

// Clears the current product, then uses ShowSellerPrices' empty-code path to empty the offers and
// details.
void TfrmOrdalo::ClearSellerPrices()
{
    CurMasterCD.clear();
    lbItemName->SetCaption("");
    ShowSellerPrices(CurMasterCD);
}

void TfrmOrdalo::ShowGoodsSale(const std::string& GoodsCD)
{
    lbSale->SetCaption("");
    lbSaleTime->SetCaption("");
    // When SaleLabelSql yields nothing, or the query finds no row, the sale labels stay cleared.
    if (const std::optional<std::string> sql = ordalo::SaleLabelSql(GoodsCD)) {
        if (OpenSql(*sqlOpen, *sql) && !sqlOpen->IsEmpty()) {
            lbSale->SetCaption(ordalo::SaleKindText(sqlOpen->FieldByName("Goods_Sales_Type").AsString()));
            lbSaleTime->SetCaption(ordalo::SalePeriodText(sqlOpen->FieldByName("SPC_SALE_START_DT").AsString(),
                                                          sqlOpen->FieldByName("SPC_SALE_END_DT").AsString()));
        }
    }
    // The detail page is opened only when a path exists; on page 5 the path is asked for in its
    // hub form.
    if (const std::optional<std::string> path = ordalo::DetailPagePath(GoodsCD, pcDrug->ActivePageIndex() == 5))
        webCont->Navigate(MallUrl + *path);
}

void TfrmOrdalo::rgListDblClick(QObject* Sender)
{
    lbItemName->SetCaption("");
    CurMasterCD.clear();
    sqlSupPrice->Close();
    // Only the grid of a catalogue page replaces CurGoodsSet; any other sender keeps the previous
    // list.
    if (const std::optional<ordalo::CataloguePage> page = ordalo::PageOf(*this, Sender); page && page->grid() == Sender)
        CurGoodsSet = page->list();
    // Without a list, or with an empty one, the details are cleared through the row change.
    if (!CurGoodsSet || CurGoodsSet->IsEmpty()) {
        rgBusiListRowChange(Sender);
        return;
    }
    lbCartInfo->SetCaption("");
    CurMasterCD = CurGoodsSet->FieldByName("Goods_Master_CD").AsString();
    // A code that is no number asks the mall for nothing; the offers come
    // from the local tables then. After a failed request the offers are
    // listed all the same, and the error goes on.
    const std::optional<std::string> path = ordalo::GoodsInfoPath(CurMasterCD);
    if (!path) {
        ShowSellerPrices(CurMasterCD);
        return;
    }
    // The callback ignores the success flag, and it reads CurMasterCD when it runs, not when the
    // call is made.
    MallCall(*path, ordalo::MallReplyKind::GoodsInfo, ordalo::MallCallForm::Guarded,
             [this](bool) { ShowSellerPrices(CurMasterCD); });
}

void TfrmOrdalo::rgBusiListDblClick(QObject*)
{
    edAmount->setFocus();
}

void TfrmOrdalo::rgBusiListRowChange(QObject*)
{
    // With no offer, the amounts are zeroed and the memo and sale labels are emptied.
    if (sqlSupPrice->IsEmpty()) {
        lbMin->SetValue(0);
        lbCurSum->SetValue(0);
        Memo2->clear();
        lbSale->SetCaption("");
        lbSaleTime->SetCaption("");
        return;
    }
    lbMin->SetValue(static_cast<double>(sqlSupPrice->FieldByName("MPrice").AsInteger()));
    Memo2->setPlainText(
        QString::fromStdString(ordalo::DeliveryMessageText(sqlSupPrice->FieldByName("Info").AsString())));
    const std::string sellerCd = ordalo::Trim(sqlSupPrice->FieldByName("Seller_CD").AsString());
    // The current sum comes from the supplier's row in the cart summary. When that row is found,
    // rgCartRowChange is run for it as well.
    if (sqlCartMain->Locate("Seller_CD", TVariant(sellerCd))) {
        lbCurSum->SetValue(static_cast<double>(sqlCartMain->FieldByName("Price_T").AsInteger()));
        rgCartRowChange(rgCart);
    } else {
        lbCurSum->SetValue(0);
    }
    // ShowGoodsSale clears the sale labels before refilling them for this offer's goods code.
    ShowGoodsSale(ordalo::Trim(sqlSupPrice->FieldByName("Goods_CD").AsString()));
}
