#include "mall/MallReply.h"

#include "foundation/Text.h"
#include "mall/MallMessageLines.h"
#include "signin/MallReplyStatements.h"
#include "mall/MallReplyText.h"

#include <algorithm>

namespace ordalo {
namespace {

// A value kept from the reply: CP949 bytes to UTF-8. NUL bytes are dropped,
// since no statement or label can carry them.
std::string kept(const std::string& cp949)
{
    std::string utf8 = Cp949ToUtf8(cp949);
    utf8.erase(std::remove(utf8.begin(), utf8.end(), '\0'), utf8.end());
    return utf8;
}

void run(MallReplyTarget& target, const std::optional<std::string>& statement)
{
    if (statement && target.exec)
        target.exec(*statement);
}

bool readLoginReply(const std::string& reply, MallReplyTarget& t)
{
    MallReplyText text(reply);
    const std::string code = text.value("<BODY>", "</RESULT_CODE>").substr(0, 4);
    if (code != "0000") {
        t.UserChk.Result_Msg = kept(text.value("RESULT_MSG"));
        return false;
    }
    t.MemoText = kept(reply);
    t.UserChk.LoginOK = true;

    t.UserChk.User_Key = kept(text.value("USER_KEY"));
    t.UserChk.User_ID = kept(text.value("USER_ID"));
    t.UserChk.User_NM = kept(text.value("USER_NM"));
    t.UserChk.User_Group_CD = kept(text.value("USER_GROUP_CD"));
    t.UserChk.Pay_Form = kept(text.value("PAY_FORM"));
    t.UserChk.SSO_Site = kept(text.value("SSO_SITE"));
    t.UserChk.Goods_List_View_Type = kept(text.value("GOODS_LIST_VIEW_TYPE"));
    t.UserChk.Object_Detail_CD = kept(text.value("OBJECT_DETAIL_CD"));
    t.UserChk.Pharmacy_Name = kept(text.value("PHARMACY_NAME"));
    t.UserChk.EMail = kept(text.value("EMAIL"));
    for (int i = 0; i < 3; ++i) {
        t.AdTexts[i] = kept(text.value("NOTICE" + std::to_string(i + 1)));
        if (!t.AdTexts[i].empty())
            ++t.AdCount;
    }
    for (int i = 0; i < 3; ++i)
        t.AdUrls[i] = kept(text.value("NOTICE" + std::to_string(i + 1) + "_URL"));
    t.UserChk.Result_Msg = kept(text.value("RESULT_MSG"));

    MallReplyText hubList(reply);
    t.MonoGoodsCodes.clear();
    while (hubList.contains("</GOODS_CD>")) {
        const std::string goodsCd = kept(hubList.value("GOODS_CD"));
        if (!goodsCd.empty())
            t.MonoEnabled = true;
        hubList.cutAfter("</GOODS_CD>");
        const auto statement = MonoCaseStatement(goodsCd);
        if (statement)
            t.MonoGoodsCodes.push_back(goodsCd);
        run(t, statement);
    }
    // The banner fields count only after the last hub goods code.
    t.BannerPath = kept(hubList.value("IMG_PATH"));
    t.BannerUrl = kept(hubList.value("BANNER_URL"));
    return true;
}

bool readCartList(const std::string& reply, MallReplyTarget& t)
{
    MallReplyText text(reply);
    TCart_Goods& line = t.CartGoods;
    while (text.contains("</CART_GOODS>")) {
        line.User_Cart_Seq = kept(text.contains("<BODY>") ? text.value("<BODY>", "</USER_CART_SEQ>")
                                                          : text.value("USER_CART_SEQ"));
        line.Use_YN = kept(text.value("USE_YN"));
        line.Goods_CD = kept(text.value("GOODS_CD"));
        line.Order_Qty = kept(text.value("ORDER_QTY"));
        line.Goods_NM = kept(text.value("GOODS_NM"));
        line.Goods_Stnd = kept(text.value("GOODS_STND"));
        line.Goods_Unit = kept(text.value("GOODS_UNIT"));
        line.Mafc_NM = kept(text.value("MAFC_NM"));
        line.Last_Price = kept(text.value("LAST_PRICE"));
        line.Seller_CD = kept(text.value("SELLER_CD"));
        line.Seller_NM = kept(text.value("SELLER_NM"));
        line.Buy_Price = kept(text.value("BUY_PRICE"));
        line.Seller_Total = kept(text.value("SELLER_TOTAL"));
        text.cutAfter("</CART_GOODS>");
        run(t, CartLineStatement(line));
    }
    if (t.refreshCartSummary)
        t.refreshCartSummary(line.Seller_CD);
    return true;
}

bool readCartResult(const std::string& reply, MallReplyTarget& t)
{
    MallReplyText text(reply);
    const std::string code = text.value("RESULT_CODE");
    const std::string message = text.value("RESULT_MSG");
    t.CartResult.Result_Code = kept(code);
    t.CartResult.Result_Msg = kept(message);
    t.CartResult.User_Cart_Seq = kept(text.value("USER_CART_SEQ"));
    if (code == "0000")
        return true;
    t.CartResult.Result_Msg = kept(MallMessageLines(message));
    return false;
}

bool readGoodsInfo(const std::string& reply, MallReplyTarget& t)
{
    MallReplyText text(reply);
    TGoods_List& item = t.GoodsList;
    while (text.contains("</GOODS_INFO>")) {
        item.Goods_CD = kept(text.value("GOODS_CD"));
        item.Goods_Cnt = kept(text.value("GOODS_CNT"));
        item.Goods_Sales_Type = kept(text.value("GOODS_SALES_TYPE"));
        item.Last_Price = kept(text.value("LAST_PRICE"));
        item.Goods_Status = kept(text.value("GOODS_STATUS"));
        text.cutAfter("</GOODS_INFO>");
        run(t, GoodsInfoStatement(item));
    }
    return true;
}

} // namespace

bool ParseMallReply(const std::string& reply, int xmlMode, MallReplyTarget& target)
{
    switch (xmlMode) {
    case kLoginReply:
        return readLoginReply(reply, target);
    case kCartListReply:
        return readCartList(reply, target);
    case kCartResultReply:
        return readCartResult(reply, target);
    case kGoodsInfoReply:
        return readGoodsInfo(reply, target);
    default:
        return false;
    }
}

} // namespace ordalo
