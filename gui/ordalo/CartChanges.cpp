#include "gui/ordalo/Ordalo.h"

#include "foundation/DM_CommDB.h"
#include "foundation/MD_Const.h"
#include "foundation/Numbers.h"
#include "gui/ordalo/CataloguePages.h"
#include "mall/MallCall.h"
#include "mall/MallPath.h"
#include "mall/MallReply.h"
#include "ordering/CartAmounts.h"
#include "ordering/CartStatements.h"
#include "platform/db/EDatabaseError.h"
#include "platform/db/TADOQuery.h"
#include "platform/widgets/TClickLabel.h"
#include "platform/widgets/TPageControl.h"
#include "platform/widgets/TRealDBGrid.h"
#include "platform/widgets/TwEdit.h"
#include "platform/widgets/VirtualKey.h"

namespace {

// The quantity column of the cart line grid.
constexpr int kQuantityColumn = 4;

// The entered quantity: the trimmed text read as a whole number, 0 when it
// is not one (or does not fit in 64 bits).
std::int64_t EnteredQuantity(const std::string& text)
{
    return ordalo::ReadWholeNumber<std::int64_t>(text).value_or(0);
}

} // namespace

void TfrmOrdalo::btSelClick(QObject*)
{
    if (const auto page = ordalo::PageAt(*this, pcDrug->ActivePageIndex()))
        CurGoodsSet = page->list();
    // Nothing is said when the add cannot go on.
    if (sqlSupPrice->FieldByName("PrType").AsString() == "품절")
        return;
    if (!CurGoodsSet || CurGoodsSet->IsEmpty())
        return;
    if (EnteredQuantity(edAmount->Text()) == 0)
        return;
    if (CurMasterCD.empty() || sqlSupPrice->IsEmpty())
        return;
    AddToCart();
}

void TfrmOrdalo::edAmountKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers)
{
    if (Key == kVkReturn)
        btSelClick(Sender);
}

void TfrmOrdalo::AddToCart()
{
    const std::int64_t price = sqlSupPrice->FieldByName("lPrice").AsInteger();
    const std::int64_t quantity = EnteredQuantity(edAmount->Text());
    std::string sellerCd = sqlSupPrice->FieldByName("Seller_CD").AsString();
    const std::string goodsCd = sqlSupPrice->FieldByName("Goods_CD").AsString();

    const std::optional<std::string> lookup = ordalo::CartLineLookupSql(goodsCd, sellerCd);
    if (!lookup)
        return;
    OpenSql(*sqlOpen, *lookup);
    // The mall's change replaces the line's quantity; it does not add to it.
    const bool inCart = !sqlOpen->IsEmpty();
    const std::optional<std::string> path = inCart
        ? ordalo::ModiCartPath(goodsCd, std::to_string(quantity), sqlOpen->FieldByName("USER_CART_SEQ").AsString())
        : ordalo::RegCartPath(goodsCd, std::to_string(quantity));
    if (!path)
        return;

    MallCall(*path, ordalo::MallReplyKind::CartResult, ordalo::MallCallForm::Guarded, [&](bool ok) {
        if (!ok) {
            lbCartInfo->SetCaption("주문에러");
            ShowCartError();
            return;
        }
        std::optional<std::string> store;
        if (inCart) {
            store = ordalo::ChangedCartLineSql(goodsCd, sellerCd, price, quantity);
        } else {
            ordalo::AddedCartLine line;
            line.userCartSeq = CartResult.User_Cart_Seq;
            line.goodsCd = goodsCd;
            line.sellerCd = sellerCd;
            line.sellerNm = sqlSupPrice->FieldByName("Seller_NM").AsString();
            line.price = price;
            line.quantity = quantity;
            if (const std::optional<std::string> master = ordalo::GoodsMasterSql(CurMasterCD)) {
                // No master row: its names stay empty.
                if (OpenSql(*sqlOpen, *master) && !sqlOpen->IsEmpty()) {
                    line.goodsNm = sqlOpen->FieldByName("Goods_NM").AsString();
                    line.goodsUnit = sqlOpen->FieldByName("Goods_Unit").AsString();
                    line.mafcNm = sqlOpen->FieldByName("MAFC_NM").AsString();
                }
            }
            store = ordalo::AddedCartLineSql(line);
        }
        if (store && ExecSql(*store)) {
            RefreshCartSummary(sellerCd);
            lbCartInfo->SetCaption("장바구니 추가 완료");
        }
        edAmount->SetText("1");
    });

    // The hub-goods page has no search edit.
    if (const auto page = ordalo::PageAt(*this, pcDrug->ActivePageIndex()); page && page->edit())
        page->edit()->setFocus();
}

void TfrmOrdalo::ShowCartError()
{
    dmOrdalo->MsgBox("주문에러", CartResult.Result_Msg, "확인", 2);
}

void TfrmOrdalo::UpdateCartQty()
{
    const std::string quantity = sqlCart->FieldByName("ORDER_QTY").AsString();
    const std::optional<std::string> path = ordalo::ModiCartPath(sqlCart->FieldByName("GOODS_CD").AsString(), quantity,
                                                                 sqlCart->FieldByName("USER_CART_SEQ").AsString());
    // An emptied quantity is no quantity: the line stays in editing.
    if (!path)
        throw EDatabaseError("수량을 숫자로 입력하십시오.");

    MallCall(*path, ordalo::MallReplyKind::CartResult, ordalo::MallCallForm::Guarded, [&](bool ok) {
        if (!ok) {
            // The line is written all the same, with its old amount.
            ShowCartError();
            return;
        }
        TField& amount = sqlCart->FieldByName("BUY_PRICE");
        if (const auto value = ordalo::LineAmount(sqlCart->FieldByName("ORDER_QTY").AsInteger(),
                                                  sqlCart->FieldByName("LAST_PRICE").AsInteger()))
            amount.SetAsInteger(*value);
    });
}

void TfrmOrdalo::btAmountEditClick(QObject*)
{
    if (sqlCart->State() == TDataSetState::Edit)
        sqlCart->Post();
}

void TfrmOrdalo::rgSelCartExit(QObject* Sender)
{
    btAmountEditClick(Sender);
}

void TfrmOrdalo::rgSelCartKeyDown(QObject*, int& Key, Qt::KeyboardModifiers)
{
    if (Key == kVkReturn && rgSelCart->SelectedIndex() == kQuantityColumn && sqlCart->State() == TDataSetState::Edit)
        sqlCart->Post();
}

void TfrmOrdalo::sqlCartBeforePost(TADOQuery&)
{
    UpdateCartQty();
}

void TfrmOrdalo::sqlCartAfterPost(TADOQuery&)
{
    // The supplier's total and its order mark take the line's amount in; the
    // count and the cart total below wait for the next summary refresh.
    if (!sqlCartMain->Active())
        return;
    const std::string sellerCd = sqlCartMain->FieldByName("Seller_CD").AsString();
    sqlCartMain->Requery();
    sqlCartMain->Locate("Seller_CD", sellerCd);
}
