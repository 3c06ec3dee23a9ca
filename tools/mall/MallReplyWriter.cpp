/*
 * Writes the mall's tag-format replies: login, refusal, cart list, cart result and goods info.
 * Each is built as UTF-8 from tag calls and converted to CP949 as a whole at the end. UnitPrice
 * decides the price behind both the cart list's sums and the product page. GoodsInfo applies its
 * own rule based on the sales type.
 */
#include "tools/mall/MallReplyWriter.h"

#include "foundation/Cp949.h"

#include <map>

namespace ordalo::MallReplyWriter {
namespace {

std::string tag(const std::string& name, const std::string& value)
{
    // Inserts the value verbatim between the opening and closing tags.
    return "<" + name + ">" + value + "</" + name + ">";
}

long long number(const std::string& text)
{
    try {
        // Text that stoll cannot parse, or that is out of range, counts as 0. A leading number is
        // taken and the rest ignored, so "1200원" gives 1200.
        return std::stoll(text);
    } catch (const std::exception&) {
        return 0;
    }
}

} // namespace

std::string UnitPrice(const MallCatalogue::Offer& offer)
{
    // The special price wins only when salesType is "1" and that price is non-empty; a time sale
    // ("2") is charged at the last price here.
    return offer.salesType == "1" && !offer.specialPrice.empty() ? offer.specialPrice : offer.lastPrice;
}

Links MallLinks(const std::string& base)
{
    // The notice list starts empty and gets exactly three addresses, numbered 1 to 3, which
    // LoginReply reads by index.
    Links links{base + "/images/banner/ordalo_top.gif", base + "/event/introEvent.do?eventId=partnerinfo", {}};
    for (int n = 1; n <= 3; ++n)
        links.noticeUrls.push_back(base + "/bbs/customer/noticeList.do?tabFlag=Ordalo&noticeNo=" + std::to_string(n));
    return links;
}

std::string LoginReply(const User& user, const std::vector<std::string>& hubGoods, const Links& links, bool withMessage)
{
    // Has only a closing RESULT_CODE tag; the code is the text between <BODY> and that tag.
    std::string text = "<HTML><BODY>0000</RESULT_CODE>";
    if (withMessage)
        text += tag("RESULT_MSG", "정상적으로 로그인 되었습니다");
    text += tag("USER_KEY", user.key) + tag("USER_ID", user.id) + tag("USER_NM", user.name)
        + tag("USER_GROUP_CD", user.group) + tag("PAY_FORM", "01") + tag("SSO_SITE", "N")
        + tag("GOODS_LIST_VIEW_TYPE", "1") + tag("OBJECT_DETAIL_CD", user.area) + tag("PHARMACY_NAME", user.pharmacy)
        + tag("EMAIL", user.email);
    const char* notices[] = {"설 연휴 배송 일정 안내", "신규 공급업체 입점 안내", "3월 특가 행사 안내"};
    // at throws std::out_of_range when fewer than three notice addresses are given; MallLinks
    // always supplies three.
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        text += tag("NOTICE" + n, notices[i]) + tag("NOTICE" + n + "_URL", links.noticeUrls.at(i));
    }
    // The hub goods list is written even when it is empty.
    text += "<HUB_GOODS>";
    for (const std::string& goodsCd : hubGoods)
        text += tag("GOODS_CD", goodsCd);
    text += "</HUB_GOODS>" + tag("IMG_PATH", links.imgPath) + tag("BANNER_URL", links.bannerUrl) + "</BODY></HTML>";
    return Utf8ToCp949(text);
}

std::string LoginRefusal(const std::string& message)
{
    return Utf8ToCp949("<HTML><BODY>9999</RESULT_CODE>" + tag("RESULT_MSG", message) + "</BODY></HTML>");
}

std::string CartList(const MallCart& cart, const MallCatalogue& catalogue)
{
    // A first pass sums line totals per seller, so each cart line can carry its seller's total.
    // Lines whose goods are not in the catalogue are left out of both passes. Example: lines from
    // seller S at 1000 × 2 and 500 × 1 both carry SELLER_TOTAL 2500.
    std::map<std::string, long long> sellerTotals;
    for (const MallCart::Line& line : cart.lines())
        if (const auto* offer = catalogue.offer(line.goodsCd))
            sellerTotals[offer->sellerCd] += number(UnitPrice(*offer)) * line.qty;
    std::string text = "<CART_LIST>";
    for (const MallCart::Line& line : cart.lines()) {
        const auto* offer = catalogue.offer(line.goodsCd);
        if (!offer)
            continue;
        const auto* product = catalogue.product(offer->masterCd);
        const std::string price = UnitPrice(*offer);
        text += "<CART_GOODS>" + tag("USER_CART_SEQ", std::to_string(line.seq)) + tag("USE_YN", "Y")
            + tag("GOODS_CD", line.goodsCd) + tag("ORDER_QTY", std::to_string(line.qty))
            + tag("GOODS_NM", product ? product->name : "") + tag("GOODS_STND", product ? product->standard : "")
            + tag("GOODS_UNIT", product ? product->unit : "") + tag("MAFC_NM", product ? product->maker : "")
            + tag("LAST_PRICE", price) + tag("SELLER_CD", offer->sellerCd)
            + tag("SELLER_NM", catalogue.sellerName(offer->sellerCd))
            + tag("BUY_PRICE", std::to_string(number(price) * line.qty))
            + tag("SELLER_TOTAL", std::to_string(sellerTotals[offer->sellerCd])) + "</CART_GOODS>";
    }
    return Utf8ToCp949(text + "</CART_LIST>");
}

std::string CartResult(const std::string& code, const std::string& message, const std::string& userCartSeq)
{
    // userCartSeq defaults to empty, so its tag is always present, even with no line number.
    return Utf8ToCp949(tag("RESULT_CODE", code) + tag("RESULT_MSG", message) + tag("USER_CART_SEQ", userCartSeq));
}

std::string GoodsInfo(const std::vector<const MallCatalogue::Offer*>& offers)
{
    std::string text = "<GOODS_INFO_LIST>";
    for (const MallCatalogue::Offer* offer : offers) {
        // Any sales type other than "1" or "2" is reported as "0". For "1" or "2" the special
        // price is sent when present, whereas UnitPrice uses it for "1" only.
        const std::string type = offer->salesType == "1" || offer->salesType == "2" ? offer->salesType : "0";
        text += "<GOODS_INFO>" + tag("GOODS_CD", offer->goodsCd) + tag("GOODS_CNT", offer->stock)
            + tag("GOODS_SALES_TYPE", type)
            + tag("LAST_PRICE", type == "0" || offer->specialPrice.empty() ? offer->lastPrice : offer->specialPrice)
            + tag("GOODS_STATUS", offer->status) + "</GOODS_INFO>";
    }
    return Utf8ToCp949(text + "</GOODS_INFO_LIST>");
}

} // namespace ordalo::MallReplyWriter
