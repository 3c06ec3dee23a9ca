/*
 * Keeps the top bar's buttons in one constant array and hands it out as a span. The layout builds
 * one button from each entry, and the click handler finds the pressed entry by matching its slot
 * against the sender.
 */
#include "gui/ordalo/TopBarButtons.h"

namespace ordalo::forms {
namespace {

// C shortens ORDALO_COMPONENT for this table only and is undefined right after it.
#define C ORDALO_COMPONENT

// Row 1 is placed at y 4 and row 2 at y 35, and within each row the lefts rise.
const TopBarButton kTopBarButtons[] = {
    {C(spCart), "장바구니", 1, 8, 73, "/cart/cartList.do"},
    {C(spReTurn), "반품신청", 1, 80, 73, nullptr, C(pmReTurn)},
    {C(spTrans), "배송안내", 1, 152, 73, "/service/dlvrIntro.do"},
    {C(spSeller), "공급업체안내", 1, 224, 97, "/service/supplyNotice.do"},
    {C(spRemote), "원격지원", 1, 320, 73},
    {C(spCard), "제휴카드", 1, 392, 73, "/event/introEvent.do?eventId=partnerinfo"},
    {C(spOpService), "부가서비스", 1, 464, 89, nullptr, C(pmOpService)},
    {C(spCustomer), "고객만족센터", 1, 552, 97, nullptr, C(pmCustomer)},
    {C(spFAQ), "FAQ", 1, 648, 73, nullptr, C(pmFAQ)},
    {C(spEnd), "종  료", 1, 744, 59},
    {C(spMyPage), "마이페이지", 2, 8, 97, nullptr, C(pmMyPage)},
    {C(spPrice), "특가코너", 2, 104, 89, nullptr, C(pmPrice)},
    {C(spGrOrder), "공동구매", 2, 192, 89, nullptr, C(pmGrOrder)},
    {C(spNoteItem), "관심상품", 2, 280, 89, "/mypage/userwishgoods/userWishGoodsList.do"},
    {C(spEvent), "이벤트", 2, 368, 89, nullptr, C(pmEvent)},
    {C(spSelling), "판매가동향", 2, 456, 105, "/splservice/sellingPrice/sellingPriceList.do"},
    {C(spGoodsInfo), "보험약가정보", 2, 560, 121, "/splservice/pharmHistory/pharmHistoryList.do"},
    {C(spSearch), "약물정보검색", 2, 680, 129, "/search/searchDrug.do"},
    {C(spSale), "타임세일", 2, 808, 73},
};

#undef C

} // namespace

std::span<const TopBarButton> TopBarButtons()
{
    return kTopBarButtons;
}

} // namespace ordalo::forms
