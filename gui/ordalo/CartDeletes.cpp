/*
 * Removes cart lines both at the mall and from the local cart table, then refreshes the summary
 * and line grids. btItemDelClick works on the lines grid and btDelClick on the supplier summary.
 * Each deletes the ticked rows if any row is ticked, otherwise only the current row, and only
 * after the user answers "예". DeleteAtMall sends one mall delete per line and shows the cart error
 * on a failed reply. DeleteCartLines runs it for every line its statement selects, deleting the
 * local row too only when asked.
 */
#include "gui/ordalo/Ordalo.h"

#include "foundation/DM_CommDB.h"
#include "foundation/MD_Const.h"
#include "mall/MallCall.h"
#include "mall/MallPath.h"
#include "mall/MallReply.h"
#include "ordering/CartDeleteQuestions.h"
#include "ordering/CartDeleteStatements.h"
#include "platform/db/TADOQuery.h"
#include "platform/widgets/TRealDBGrid.h"

#include <vector>

namespace {

constexpr int kYes = 1;

// Asks before a delete; only "예" lets it go on (0, a box that could not be
// answered, is no consent).
bool ConfirmDelete(const std::string& question)
{
    return dmOrdalo->MsgBox("삭제확인", question, "예|아니요", 1) == kYes;
}

} // namespace

void TfrmOrdalo::btItemDelClick(QObject*)
{
    if (sqlCart->IsEmpty())
        return;
    // Only the shown supplier's lines are looked at; the ticked lines of
    // every supplier go.
    if (sqlCart->Locate("Cart_Chk", 1)) {
        if (!ConfirmDelete(ordalo::kTickedLinesDeleteQuestion))
            return;
        // With true, each ticked line is removed locally only once the mall has accepted its
        // delete.
        DeleteCartLines(ordalo::TickedCartLinesSql(), true);
    } else {
        if (!ConfirmDelete(ordalo::CartLineDeleteQuestion(sqlCart->FieldByName("Goods_NM").AsString(),
                                                          sqlCart->FieldByName("Goods_Unit").AsString())))
            return;
        const std::string userCartSeq = sqlCart->FieldByName("USER_CART_SEQ").AsString();
        const std::optional<std::string> sql = ordalo::CartLineDeleteSql(userCartSeq);
        // The mall goes first. Because of short-circuiting, a refused mall delete keeps the local
        // row and skips the refresh below.
        if (!DeleteAtMall(userCartSeq) || !sql || !ExecSql(*sql))
            return;
    }
    // The copy is not const because RefreshCartSummary takes a non-const reference and may write
    // the first supplier into it.
    std::string sellerCd = sqlCartMain->FieldByName("Seller_CD").AsString();
    RefreshCartSummary(sellerCd);
    // Rereads the lines of whichever supplier the summary now points at.
    rgCartRowChange(rgCart);
}

void TfrmOrdalo::btDelClick(QObject*)
{
    if (sqlCartMain->IsEmpty())
        return;
    std::optional<std::string> linesSql;
    std::optional<std::string> deleteSql;
    if (sqlCartMain->Locate("sCheck", 1)) {
        if (!ConfirmDelete(ordalo::kTickedSellersDeleteQuestion))
            return;
        linesSql = ordalo::TickedSellersCartLinesSql();
        deleteSql = ordalo::TickedSellersCartDeleteSql();
    } else {
        if (!ConfirmDelete(ordalo::SellerCartDeleteQuestion(sqlCartMain->FieldByName("Seller_NM").AsString())))
            return;
        const std::string sellerCd = sqlCartMain->FieldByName("Seller_CD").AsString();
        linesSql = ordalo::SellerCartLinesSql(sellerCd);
        deleteSql = ordalo::SellerCartDeleteSql(sellerCd);
    }
    // The local lines go whatever the mall answered; the next cart list
    // brings back what the mall kept.
    if (linesSql)
        DeleteCartLines(*linesSql, false);
    // The summary is only requeried when the local delete succeeded. The refresh below runs either
    // way.
    if (deleteSql && ExecSql(*deleteSql)) {
        sqlCartMain->Requery();
        rgCartRowChange(rgCart);
    }
    // CartGoods.Seller_CD is passed by reference. If it is empty and rows remain, it comes back
    // holding the first supplier's code.
    RefreshCartSummary(CartGoods.Seller_CD);
}

bool TfrmOrdalo::DeleteAtMall(const std::string& UserCartSeq)
{
    const std::optional<std::string> path = ordalo::DelCartPath(UserCartSeq);
    if (!path)
        return false;
    // Returns MallCall's own result. The callback only reports a failed reply and does not change
    // what is returned.
    return MallCall(*path, ordalo::MallReplyKind::CartResult, ordalo::MallCallForm::Guarded, [this](bool ok) {
        if (!ok)
            ShowCartError();
    });
}

void TfrmOrdalo::DeleteCartLines(const std::string& LinesSql, bool DeleteLocally)
{
    if (!OpenSql(*sqlOpen, LinesSql))
        return;
    // All keys are read into the vector before any delete runs, so the deletes never happen while
    // sqlOpen is still being walked.
    std::vector<std::string> lines;
    for (sqlOpen->First(); !sqlOpen->Eof(); sqlOpen->Next())
        lines.push_back(sqlOpen->FieldByName("User_Cart_Seq").AsString());
    for (const std::string& userCartSeq : lines) {
        // A line the mall refused stays in the local table. So does every line when DeleteLocally
        // is false, since btDelClick removes those rows itself.
        if (!DeleteAtMall(userCartSeq) || !DeleteLocally)
            continue;
        if (const std::optional<std::string> sql = ordalo::CartLineDeleteSql(userCartSeq))
            ExecSql(*sql);
    }
}
