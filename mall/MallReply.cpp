#include "mall/MallReply.h"

#include "foundation/Text.h"
#include "mall/MallMessageLines.h"

#include <algorithm>

namespace ordalo {
namespace {

// A value kept from the reply: CP949 bytes to UTF-8. NUL bytes are dropped,
// since no statement or label can carry them.
std::string kept(std::string_view cp949)
{
    if (cp949.empty())
        return {};
    std::string utf8 = Cp949ToUtf8(cp949);
    utf8.erase(std::remove(utf8.begin(), utf8.end(), '\0'), utf8.end());
    return utf8;
}

// A result code with a NUL byte in it is no result code, even where the trim
// would take the NUL away: "0000" followed by a NUL is no success.
std::string resultCode(MallReplyText& text, std::string_view open, std::string_view close)
{
    const std::string_view raw = text.rawValue(open, close);
    return raw.find('\0') == std::string_view::npos ? Trim(raw) : std::string();
}

// The next group of a repeated group that ends with `closing`: its values
// are read from the group alone, from the rest of the reply up to and
// including the group's closing tag, which the cut then drops. A value never
// runs past the end of its group, so what a group gives is no longer than
// the group itself and a reply of n bytes is read in time linear in n.
template <class ReadGroup>
auto nextGroup(MallReplyText& text, std::string_view closing, ReadGroup read) -> std::optional<decltype(read(text))>
{
    if (!text.contains(closing))
        return std::nullopt;
    MallReplyText group = text.group(closing);
    auto values = read(group);
    text.cutAfter(closing);
    return values;
}

TCart_Goods readCartLine(MallReplyText& text)
{
    TCart_Goods line;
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
    return line;
}

TGoods_List readGoodsItem(MallReplyText& text)
{
    TGoods_List item;
    item.Goods_CD = kept(text.value("GOODS_CD"));
    item.Goods_Cnt = kept(text.value("GOODS_CNT"));
    item.Goods_Sales_Type = kept(text.value("GOODS_SALES_TYPE"));
    item.Last_Price = kept(text.value("LAST_PRICE"));
    item.Goods_Status = kept(text.value("GOODS_STATUS"));
    return item;
}

} // namespace

LoginReply ReadLoginReply(std::string_view reply)
{
    LoginReply login;
    MallReplyText text(reply);
    const std::string code = resultCode(text, "<BODY>", "</RESULT_CODE>").substr(0, 4);
    if (code != "0000") {
        login.user.Result_Msg = kept(text.value("RESULT_MSG"));
        return login;
    }
    login.accepted = true;
    login.text = kept(reply);

    TUserChk& user = login.user;
    user.LoginOK = true;
    user.User_Key = kept(text.value("USER_KEY"));
    user.User_ID = kept(text.value("USER_ID"));
    user.User_NM = kept(text.value("USER_NM"));
    user.User_Group_CD = kept(text.value("USER_GROUP_CD"));
    user.Pay_Form = kept(text.value("PAY_FORM"));
    user.SSO_Site = kept(text.value("SSO_SITE"));
    user.Goods_List_View_Type = kept(text.value("GOODS_LIST_VIEW_TYPE"));
    user.Object_Detail_CD = kept(text.value("OBJECT_DETAIL_CD"));
    user.Pharmacy_Name = kept(text.value("PHARMACY_NAME"));
    user.EMail = kept(text.value("EMAIL"));
    for (std::size_t i = 0; i < login.notices.size(); ++i)
        login.notices[i] = kept(text.value("NOTICE" + std::to_string(i + 1)));
    for (std::size_t i = 0; i < login.noticeUrls.size(); ++i)
        login.noticeUrls[i] = kept(text.value("NOTICE" + std::to_string(i + 1) + "_URL"));
    user.Result_Msg = kept(text.value("RESULT_MSG"));

    MallReplyText hubList(reply);
    const auto readGoodsCd = [](MallReplyText& group) { return kept(group.value("GOODS_CD")); };
    while (std::optional<std::string> goodsCd = nextGroup(hubList, "</GOODS_CD>", readGoodsCd)) {
        if (!goodsCd->empty())
            login.hubGoodsCodes.push_back(std::move(*goodsCd));
    }
    login.bannerPath = kept(hubList.value("IMG_PATH"));
    login.bannerUrl = kept(hubList.value("BANNER_URL"));
    return login;
}

std::optional<TCart_Goods> CartListReply::next()
{
    return nextGroup(m_text, "</CART_GOODS>", readCartLine);
}

CartResultReply ReadCartResult(std::string_view reply)
{
    CartResultReply cart;
    MallReplyText text(reply);
    const std::string code = resultCode(text, "<RESULT_CODE>", "</RESULT_CODE>");
    const std::string message = text.value("RESULT_MSG");
    cart.accepted = code == "0000";
    cart.result.Result_Code = kept(code);
    cart.result.Result_Msg = kept(cart.accepted ? message : MallMessageLines(message));
    cart.result.User_Cart_Seq = kept(text.value("USER_CART_SEQ"));
    return cart;
}

std::optional<TGoods_List> GoodsInfoReply::next()
{
    return nextGroup(m_text, "</GOODS_INFO>", readGoodsItem);
}

} // namespace ordalo
