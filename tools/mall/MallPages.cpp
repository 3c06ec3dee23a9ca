/*
 * Builds the HTML pages the mall's web server returns. Each one goes through page, which wraps a
 * title and body in a document declaring euc-kr and converts the whole UTF-8 text to CP949. Titles
 * and any text taken from the catalogue, a request or the cart pass through escaped before they
 * reach the markup. Detail and Cart read from MallCatalogue and MallCart and fall back to an empty
 * name, or the goods code, when a lookup fails. TopBarTitle maps request paths to the titles that
 * TopBar shows.
 */
#include "tools/mall/MallPages.h"

#include "foundation/Cp949.h"
#include "foundation/HtmlText.h"
#include "tools/mall/MallReplyWriter.h"

#include <map>

namespace ordalo::MallPages {
namespace {

// Text for the pages, with the apostrophe as a reference too.
std::string escaped(const std::string& text)
{
    std::string out;
    // Takes HtmlText's output and then turns each apostrophe into &#39;, so the text can also sit
    // inside single-quoted attribute values.
    for (const char c : HtmlText(text))
        out += c == '\'' ? std::string("&#39;") : std::string(1, c);
    return out;
}

std::string page(const std::string& title, const std::string& body)
{
    // The whole page, markup included, is converted once at the end, so callers pass UTF-8 and
    // must not convert beforehand.
    return Utf8ToCp949("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=euc-kr\"><title>"
                       + escaped(title) + "</title></head><body>" + body + "</body></html>");
}

} // namespace

std::string Start()
{
    // The ids cart, popupLink and popupButton give fixed handles to the page's links. Both the
    // popup link and the button open /popup/notice.do in a new window.
    return page("Ordalo에 오신것을 환영합니다 - Ordalo 쇼핑몰",
                "<h1>Ordalo 쇼핑몰</h1><p>Ordalo에 오신것을 환영합니다.</p>"
                "<p><a id=\"cart\" href=\"/cart/cartList.do\">장바구니</a></p>"
                "<p><a id=\"popupLink\" href=\"/popup/notice.do\" target=\"_blank\">공지 팝업</a> "
                "<button id=\"popupButton\" onclick=\"window.open('/popup/notice.do', 'notice', "
                "'width=400,height=300')\">공지 열기</button></p>");
}

std::string Popup()
{
    // The again button opens the same notice in another window; close shuts the current one.
    return page("공지 팝업",
                "<p>팝업 공지입니다.</p>"
                "<button id=\"again\" onclick=\"window.open('/popup/notice.do', '_blank')\">새 창</button> "
                "<button id=\"close\" onclick=\"window.close()\">닫기</button>");
}

std::string Detail(const MallCatalogue& catalogue, const std::string& goodsCd, bool hubGoods)
{
    const auto* offer = catalogue.offer(goodsCd);
    // An unknown goods code still yields a full page carrying the missing marker, not an error.
    if (!offer)
        return page("상품 상세", "<p id=\"missing\">상품 정보가 없습니다.</p>");
    const auto* product = catalogue.product(offer->masterCd);
    // A missing product leaves the name, maker and standard empty, while the seller and price rows
    // still show.
    const std::string name = product ? product->name : "";
    // The price cell shows UnitPrice, so an offer with an active special price shows that price
    // instead of its last price.
    std::string body = "<h2 id=\"name\">" + escaped(name) + "</h2><table>" + "<tr><th>제조사</th><td id=\"maker\">"
        + escaped(product ? product->maker : "") + "</td></tr>" + "<tr><th>규격</th><td>"
        + escaped(product ? product->standard : "") + "</td></tr>" + "<tr><th>공급업체</th><td>"
        + escaped(catalogue.sellerName(offer->sellerCd)) + "</td></tr>" + "<tr><th>가격</th><td id=\"price\">"
        + escaped(MallReplyWriter::UnitPrice(*offer)) + "</td></tr></table>";
    // hubGoods comes from the caller and is not checked against the catalogue's hub list.
    if (hubGoods)
        body += "<p id=\"hub\">거점상품</p>";
    return page("상품 상세 - " + name, body);
}

std::string Cart(const MallCart* cart, const MallCatalogue& catalogue, const std::string& imageHost)
{
    // A null cart means no session, so the page has neither the lines table nor the order form.
    if (!cart)
        return page("장바구니", "<p id=\"signin\">로그인이 필요합니다.</p>");
    std::string rows;
    for (const MallCart::Line& line : cart->lines()) {
        const auto* offer = catalogue.offer(line.goodsCd);
        // A line whose goods code has no offer or no product shows its goods code in place of the
        // name.
        const auto* product = offer ? catalogue.product(offer->masterCd) : nullptr;
        // seq and qty are numbers and need no escaping; only the name is escaped.
        rows += "<tr><td>" + std::to_string(line.seq) + "</td><td>" + escaped(product ? product->name : line.goodsCd)
            + "</td><td>" + std::to_string(line.qty) + "</td></tr>";
    }
    // The buy button is an image input that posts the form to the order address. Its picture is
    // fetched from imageHost, which is escaped like any other text.
    return page(
        "장바구니",
        "<h2>장바구니</h2><table id=\"lines\"><tr><th>번호</th><th>상품명</th><th>수량</th></tr>" + rows
            + "</table><form id=\"order\" method=\"post\" action=\"/order/orderComplete.do\">"
              "<input type=\"image\" id=\"buy\" name=\"buy\" alt=\"구매하기\" width=\"120\" height=\"40\" src=\""
            + escaped(imageHost) + "/images/renew/button/ordalo_buy.gif\"></form>");
}

std::string OrderComplete()
{
    return page("주문 완료", "<p id=\"ordered\">주문이 완료되었습니다.</p>");
}

std::string Join()
{
    return page("회원가입", "<h2>회원가입</h2><p>약국 회원가입을 시작합니다.</p>");
}

std::string LegalService(const std::string& memberId, const std::string& memberName, const std::string& memberEmail,
                         const std::string& sValue)
{
    const auto row = [](const char* id, const std::string& cp949) {
        // Each value arrives as CP949 bytes and is converted to UTF-8 before escaping, because
        // page converts the whole document back to CP949 at the end.
        return std::string("<tr><th>") + id + "</th><td id=\"" + id + "\">" + escaped(Cp949ToUtf8(cp949))
            + "</td></tr>";
    };
    return page("무료법률서비스",
                "<h2>무료법률서비스</h2><table>" + row("memberid", memberId) + row("membername", memberName)
                    + row("memberemail", memberEmail) + row("s_value", sValue) + "</table>");
}

std::string Refused(const std::string& message)
{
    return page("오류", "<p id=\"error\">" + escaped(message) + "</p>");
}

std::string TopBarTitle(const std::string& path)
{
    // Built once, on the first call; a function-local static is initialised in a thread-safe way.
    static const std::map<std::string, std::string> titles = {
        {"/service/dlvrIntro.do", "배송안내"},
        {"/service/supplyNotice.do", "공급업체안내"},
        {"/event/introEvent.do", "이벤트 안내"},
        {"/mypage/userwishgoods/userWishGoodsList.do", "관심상품"},
        {"/splservice/sellingPrice/sellingPriceList.do", "판매가동향"},
        {"/splservice/pharmHistory/pharmHistoryList.do", "보험약가정보"},
        {"/search/searchDrug.do", "약물정보검색"},
        {"/mypage/goodsReturn/goodsReturnList.do", "반품신청"},
        {"/mypage/goodsReturnBio/goodsReturnList.do", "반품신청 (바이오)"},
        {"/mypage/goodsReturnInfo/goodsReturnInfoListFront.do", "도매/부외품 반품"},
        {"/bbs/customer/popList.do", "POP자료실"},
        {"/splservice/hidocNews/hidocNews.do", "생활 속 건강뉴스"},
        {"/splservice/ourtownbestgoods/otBestGoods.do", "우리동네 베스트 상품"},
        {"/bbs/customer/noticeList.do", "공지사항"},
        {"/bbs/customer/qaFormNew.do", "1:1 상담"},
        {"/bbs/customer/proposeOnlyList.do", "자유게시판"},
        {"/bbs/customer/newBoardOnlyList.do", "개선 프로그램"},
        {"/bbs/customer/customerJoinList.do", "고객 이벤트"},
        {"/bbs/customer/productSaleList.do", "제품추천"},
        {"/bbs/customer/sangDamAllList.do", "내가 등록한 글"},
        {"/bbs/customer/faqList.do", "FAQ"},
        {"/mypage/tradeOrderList.do", "주문/배송조회"},
        {"/mypage/tradeCancelList.do", "주문취소내역"},
        {"/mypage/tradeOrderHistList.do", "공급사별 주문조회"},
        {"/mypage/goodsGpOrderList.do", "공구신청내역"},
        {"/mypage/orderReBuyList.do", "주문상품재구매"},
        {"/mypage/transactionledger/transactionLedgerForm.do", "거래원장"},
        {"/mypage/eTaxBillList.do", "전자세금계산서"},
        {"/mypage/freeTaxBillList.do", "계산서(면세)"},
        {"/mypage/kmEtaxBillList.do", "세금계산서"},
        {"/mypage/reserveAmt/reserveAmtDetailList.do", "나의 예치금"},
        {"/mypage/mileage/mileageList.do", "나의 마일리지"},
        {"/mypage/coupon/couponList.do", "나의 쿠폰함"},
        {"/mypage/monoGoodsList.do", "나의 거점상품"},
        {"/mypage/preorder/preOrderList.do", "나의 주문예약"},
        {"/mypage/bbs/customer/sangDamAllList.do", "나의 상담정보"},
        {"/mypage/member/modify.do", "회원정보수정"},
        {"/ordalo/goodsSpecialList.do", "특가코너"},
        {"/groupPurchase/goodsGpList.do", "공동구매"},
        {"/promotion/promotionList.do", "진행중인 이벤트"},
        {"/promotion/promotionEndList.do", "종료된 이벤트"},
    };
    const auto it = titles.find(path);
    // The lookup is exact, with no trimming or case folding, so a trailing slash gives an empty
    // title.
    return it == titles.end() ? std::string() : it->second;
}

std::string TopBar(const std::string& title, const std::string& query)
{
    // The query text is shown escaped, exactly as the caller joined it.
    return page(title, "<h2 id=\"title\">" + escaped(title) + "</h2><p id=\"query\">" + escaped(query) + "</p>");
}

std::string NotFound()
{
    return page("페이지를 찾을 수 없습니다", "<p>페이지를 찾을 수 없습니다.</p>");
}

const std::string& Picture()
{
    // The explicit length keeps the embedded zero bytes, which a constructor reading up to the
    // first zero byte would drop.
    static const std::string gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x99\x00\x00\x00\x00"
                                 "!\xf9\x04\x00\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02"
                                 "D\x01\x00;",
                                 43);
    return gif;
}

} // namespace ordalo::MallPages
