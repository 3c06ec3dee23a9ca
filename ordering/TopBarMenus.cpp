#include "ordering/TopBarMenus.h"

namespace ordalo {
namespace {

TopBarMenuItem page(std::string name, std::string caption, std::string path)
{
    return {std::move(name), std::move(caption), MenuTarget::MallPage, std::move(path)};
}

using CaptionAndCode = std::pair<const char*, const char*>;

// Items numbered from 1 after their menu, each opening basePath + its code.
std::vector<TopBarMenuItem> codedItems(const std::string& menu, const std::vector<CaptionAndCode>& entries,
                                       const std::string& basePath)
{
    std::vector<TopBarMenuItem> items;
    int n = 1;
    for (const auto& [caption, code] : entries)
        items.push_back(page(menu + std::to_string(n++), caption, basePath + code));
    return items;
}

// pmPrice and pmGrOrder share their captions, one category code each.
const std::vector<CaptionAndCode> kCategories = {
    {"일반의약품", "OTC"}, {"건강기능식품", "HTC"}, {"부외품", "XTC"}, {"화장품/유아용품", "YTC"}};

const std::vector<CaptionAndCode> kQuestions = {
    {"회원관련 문의", "100"},  {"상품관련 문의", "200"},     {"주문/결제 문의", "300"},    {"배송문의", "400"},
    {"취소/반품 문의", "500"}, {"삼성제휴카드 문의", "700"}, {"현대제휴카드 문의", "800"}, {"기타 문의", "600"}};

std::vector<TopBarMenu> makeMenus()
{
    return {
        {"pmReTurn",
         {page("pmReTurn1", "Kelmora제약", "/mypage/goodsReturn/goodsReturnList.do"),
          page("pmReTurn2", "Kelmora바이오", "/mypage/goodsReturnBio/goodsReturnList.do"),
          page("pmReTurn3", "도매/부외품", "/mypage/goodsReturnInfo/goodsReturnInfoListFront.do")}},
        {"pmOpService",
         {page("pmOpService3", "POP자료실", "/bbs/customer/popList.do"),
          {"pmOpService4", "무료법률서비스", MenuTarget::LegalSite, ""},
          page("pmOpService5", "생활 속 건강뉴스", "/splservice/hidocNews/hidocNews.do"),
          page("pmOpService6", "우리동네 베스트 상품", "/splservice/ourtownbestgoods/otBestGoods.do"),
          page("pmOpService8", "Lumo Mall", "/event/introEvent.do?eventId=lumomall1103")}},
        {"pmCustomer",
         {page("pmCustomer1", "Ordalo 공지", "/bbs/customer/noticeList.do?tabFlag=Ordalo"),
          page("pmCustomer2", "공급업체 공지", "/bbs/customer/noticeList.do?tabFlag=seller"),
          page("pmCustomer3", "1:1 상담", "/bbs/customer/qaFormNew.do"),
          page("pmCustomer4", "자유게시판", "/bbs/customer/proposeOnlyList.do"),
          page("pmCustomer5", "개선 프로그램", "/bbs/customer/newBoardOnlyList.do"),
          page("pmCustomer6", "고객 이벤트", "/bbs/customer/customerJoinList.do"),
          page("pmCustomer7", "제품추천", "/bbs/customer/productSaleList.do"),
          page("pmCustomer8", "내가 등록한 글", "/bbs/customer/sangDamAllList.do")}},
        {"pmFAQ", codedItems("pmFAQ", kQuestions, "/bbs/customer/faqList.do?prvCd=")},
        {"pmMyPage",
         {page("pmMyPage1", "주문/배송조회", "/mypage/tradeOrderList.do"),
          page("pmMyPage2", "주문취소내역", "/mypage/tradeCancelList.do"),
          page("pmMyPage3", "공급사별 주문조회", "/mypage/tradeOrderHistList.do"),
          page("pmMyPage4", "공구신청내역", "/mypage/goodsGpOrderList.do"),
          page("pmMyPage5", "주문상품재구매", "/mypage/orderReBuyList.do"),
          page("pmMyPage6", "Kelmora제약 거래원장", "/mypage/transactionledger/transactionLedgerForm.do"),
          page("pmMyPage7", "Kelmora바이오 거래원장", "/mypage/transactionledger/transactionLedgerForm.do?bioYn=Y"),
          page("pmMyPage8", "전자세금계산서", "/mypage/eTaxBillList.do"),
          page("pmMyPage9", "계산서(면세)", "/mypage/freeTaxBillList.do"),
          page("pmMyPage10", "Kelmora제약 세금계산서", "/mypage/kmEtaxBillList.do"),
          page("pmMyPage11", "나의 예치금", "/mypage/reserveAmt/reserveAmtDetailList.do"),
          page("pmMyPage12", "나의 마일리지", "/mypage/mileage/mileageList.do"),
          page("pmMyPage13", "나의 쿠폰함", "/mypage/coupon/couponList.do"),
          page("pmMyPage14", "나의 거점상품", "/mypage/monoGoodsList.do"),
          page("pmMyPage15", "나의 관심상품", "/mypage/userwishgoods/userWishGoodsList.do"),
          page("pmMyPage16", "나의 주문예약", "/mypage/preorder/preOrderList.do"),
          page("pmMyPage17", "나의 상담정보", "/mypage/bbs/customer/sangDamAllList.do"),
          page("pmMyPage18", "회원정보수정", "/mypage/member/modify.do")}},
        {"pmPrice", codedItems("pmPrice", kCategories, "/ordalo/goodsSpecialList.do?ctgCd=")},
        {"pmGrOrder", codedItems("pmGrOrder", kCategories, "/groupPurchase/goodsGpList.do?ctgCd=")},
        {"pmEvent",
         {page("pmEvent1", "진행중인 이벤트", "/promotion/promotionList.do"),
          page("pmEvent2", "종료된 이벤트", "/promotion/promotionEndList.do")}},
    };
}

} // namespace

const std::vector<TopBarMenu>& TopBarMenus()
{
    static const std::vector<TopBarMenu> menus = makeMenus();
    return menus;
}

} // namespace ordalo
