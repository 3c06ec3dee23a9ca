#include "gui/ordalo/Ordalo.h"

#include "foundation/DM_CommDB.h"
#include "foundation/MD_Const.h"
#include "mall/MallReply.h"
#include "ordering/CartStatements.h"
#include "ordering/MallReplyStatements.h"
#include "platform/db/ScopedTransaction.h"

#include <QPlainTextEdit>

#include <string>
#include <vector>

namespace {

// Stores every record of a reply through its statement (`sql`, nothing for a
// record it cannot store), one after the other by `exec`; `last` keeps the
// last record read.
template <class Reader, class Record, class Exec>
void StoreRecords(Reader reader, Record& last, std::optional<std::string> (*sql)(const Record&), Exec exec)
{
    while (std::optional<Record> record = reader.next()) {
        last = std::move(*record);
        if (const std::optional<std::string> statement = sql(last))
            exec(*statement);
    }
}

} // namespace

bool TfrmOrdalo::ParseMallReply(const std::string& Reply)
{
    using ordalo::MallReplyKind;
    const auto exec = [this](const std::string& sql) { ExecSql(sql); };
    switch (XmlMode) {
    case MallReplyKind::Login: return ApplyLoginReply(ordalo::ReadLoginReply(Reply));
    case MallReplyKind::CartList: {
        // The mall's list replaces the local cart: its old lines go and every
        // listed line comes in (CartGoods keeps the last one), all in one
        // transaction; then the cart panels are read again, on the last
        // line's supplier.
        ordalo::ScopedTransaction transaction(dmOrdalo->conOrdaloData);
        ExecSql(ordalo::DeleteCartSql());
        StoreRecords(ordalo::CartListReply(Reply), CartGoods, ordalo::CartListLineSql, exec);
        transaction.commit();
        RefreshCartSummary(CartGoods.Seller_CD);
        return true;
    }
    case MallReplyKind::CartResult: {
        ordalo::CartResultReply cart = ordalo::ReadCartResult(Reply);
        CartResult = std::move(cart.result);
        return cart.accepted;
    }
    case MallReplyKind::GoodsInfo: {
        // The offers the reply changes, and the lists' figures of their
        // masters with them, in one transaction.
        ordalo::ScopedTransaction transaction(dmOrdalo->conOrdaloData);
        std::vector<std::string> goodsCodes;
        StoreRecords(ordalo::GoodsInfoReply(Reply), GoodsList, ordalo::GoodsInfoSql, [&](const std::string& sql) {
            ExecSql(sql);
            goodsCodes.push_back(GoodsList.Goods_CD); // the item just read
        });
        m_listFigures.RefreshGoods(ListFiguresDatabase(), goodsCodes);
        transaction.commit();
        return true;
    }
    case MallReplyKind::None: break;
    }
    return false;
}

bool TfrmOrdalo::ApplyLoginReply(const ordalo::LoginReply& Reply)
{
    if (!Reply.accepted) {
        UserChk.Result_Msg = Reply.user.Result_Msg;
        return false;
    }
    Memo1->setPlainText(QString::fromStdString(Reply.text));
    UserChk = Reply.user;
    for (std::size_t i = 0; i < Reply.notices.size(); ++i) {
        AdTexts[i] = Reply.notices[i];
        if (!AdTexts[i].empty())
            ++AdCount;
    }
    for (std::size_t i = 0; i < Reply.noticeUrls.size(); ++i)
        AdUrls[i] = Reply.noticeUrls[i];

    // The hub goods: each code listed turns the hub-goods tab on; a code that
    // is a number is marked now and kept, to be marked again after the import.
    m_monoGoodsCodes.clear();
    ordalo::ScopedTransaction transaction(dmOrdalo->conOrdaloData);
    for (const std::string& goodsCd : Reply.hubGoodsCodes) {
        MonoEnabled = true;
        if (const auto sql = ordalo::MonoCaseSql(goodsCd)) {
            m_monoGoodsCodes.push_back(goodsCd);
            ExecSql(*sql);
        }
    }
    transaction.commit();
    BannerPath = Reply.bannerPath;
    BannerUrl = Reply.bannerUrl;
    return true;
}
