#include "mall/MallReply.h"

#include "foundation/Cp949.h"
#include "mall/MallMessageLines.h"
#include "mall/MallReplyValues.h"

#include <algorithm>
#include <utility>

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

// The tags each stretch of a reply is read by.
const MallReplyTags kLoginTags{
    "BODY",     "RESULT_CODE", "RESULT_MSG",           "USER_KEY",         "USER_ID",       "USER_NM", "USER_GROUP_CD",
    "PAY_FORM", "SSO_SITE",    "GOODS_LIST_VIEW_TYPE", "OBJECT_DETAIL_CD", "PHARMACY_NAME", "EMAIL",   "NOTICE1",
    "NOTICE2",  "NOTICE3",     "NOTICE1_URL",          "NOTICE2_URL",      "NOTICE3_URL"};
const MallReplyTags kHubGoodsTags{"GOODS_CD"};
const MallReplyTags kBannerTags{"IMG_PATH", "BANNER_URL"};
const MallReplyTags kCartLineTags{"BODY",      "USER_CART_SEQ", "USE_YN",     "GOODS_CD",    "ORDER_QTY",
                                  "GOODS_NM",  "GOODS_STND",    "GOODS_UNIT", "MAFC_NM",     "LAST_PRICE",
                                  "SELLER_CD", "SELLER_NM",     "BUY_PRICE",  "SELLER_TOTAL"};
const MallReplyTags kCartResultTags{"RESULT_CODE", "RESULT_MSG", "USER_CART_SEQ"};
const MallReplyTags kGoodsItemTags{"GOODS_CD", "GOODS_CNT", "GOODS_SALES_TYPE", "LAST_PRICE", "GOODS_STATUS"};

// A result code with a NUL byte in it is no result code, even where the trim
// would take the NUL away: "0000" followed by a NUL is no success.
std::string resultCode(const MallReplyValues& text, std::string_view open, std::string_view close)
{
    return text.rawValue(open, close).find('\0') == std::string_view::npos ? text.value(open, close) : std::string();
}

// The next group of a repeated group that ends with `closing`: its values
// are read from the group alone, from the rest of the reply up to and
// including the group's closing tag, which the cut then drops. A value never
// runs past the end of its group, so what a group gives is no longer than
// the group itself and a reply of n bytes is read in time linear in n.
template <class ReadGroup>
auto nextGroup(MallReplyText& text, std::string_view closing, const MallReplyTags& tags, ReadGroup read)
    -> std::optional<decltype(read(std::declval<const MallReplyValues&>()))>
{
    if (!text.contains(closing))
        return std::nullopt;
    const MallReplyValues group(text.group(closing), tags);
    auto values = read(group);
    text.cutAfter(closing);
    return values;
}

TCart_Goods readCartLine(const MallReplyValues& text)
{
    TCart_Goods line;
    line.User_Cart_Seq =
        kept(text.contains("<BODY>") ? text.value("<BODY>", "</USER_CART_SEQ>") : text.value("USER_CART_SEQ"));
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

TGoods_List readGoodsItem(const MallReplyValues& text)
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
    const MallReplyValues text(reply, kLoginTags);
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
    const auto readGoodsCd = [](const MallReplyValues& group) { return kept(group.value("GOODS_CD")); };
    while (std::optional<std::string> goodsCd = nextGroup(hubList, "</GOODS_CD>", kHubGoodsTags, readGoodsCd)) {
        if (!goodsCd->empty())
            login.hubGoodsCodes.push_back(std::move(*goodsCd));
    }
    const MallReplyValues banner(hubList.remaining(), kBannerTags);
    login.bannerPath = kept(banner.value("IMG_PATH"));
    login.bannerUrl = kept(banner.value("BANNER_URL"));
    return login;
}

std::optional<TCart_Goods> CartListReply::next()
{
    return nextGroup(m_text, "</CART_GOODS>", kCartLineTags, readCartLine);
}

CartResultReply ReadCartResult(std::string_view reply)
{
    CartResultReply cart;
    const MallReplyValues text(reply, kCartResultTags);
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
    return nextGroup(m_text, "</GOODS_INFO>", kGoodsItemTags, readGoodsItem);
}

} // namespace ordalo
