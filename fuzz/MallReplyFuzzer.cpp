// The mall's replies: every reader gets the same bytes, and every text it
// gives back is UTF-8 without a NUL byte. No value keeps more than
// kMaxValueBytes of the reply, and a reader of repeated groups keeps no more
// than a small multiple of the reply (a value never runs past its group), so
// a hostile reply of many groups can neither swell the records nor take time
// that grows faster than its size.

#include "fuzz/FuzzInput.h"
#include "mall/MallReply.h"
#include "mall/MallReplyValues.h"
#include "unzdll/EntryName.h"

#include <initializer_list>
#include <string>

namespace {

using ordalo::fuzz::Require;

// Each value of a group lies in the group, and its UTF-8 form takes at most
// three bytes per byte of the reply.
constexpr std::size_t kMaxKeptPerByte = 3 * 13;

void requireClean(const std::string& text)
{
    Require(unzdll::IsValidUtf8(text) && text.find('\0') == std::string::npos, "a reply value is not clean UTF-8");
}

std::size_t requireText(std::initializer_list<const std::string*> texts)
{
    std::size_t kept = 0;
    for (const std::string* text : texts) {
        requireClean(*text);
        Require(text->size() <= 3 * ordalo::kMaxValueBytes, "a reply value keeps more than the longest value");
        kept += text->size();
    }
    return kept;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view reply = ordalo::fuzz::InputText(data, size);

    const ordalo::LoginReply login = ordalo::ReadLoginReply(reply);
    const TUserChk& u = login.user;
    requireText({&u.User_NM, &u.User_ID, &u.Result_Msg, &u.User_Key, &u.User_Group_CD, &u.Pay_Form, &u.SSO_Site,
                 &u.Goods_List_View_Type, &u.Object_Detail_CD, &u.Pharmacy_Name, &u.EMail, &login.bannerPath,
                 &login.bannerUrl});
    requireClean(login.text);
    for (std::size_t i = 0; i < login.notices.size(); ++i)
        requireText({&login.notices[i], &login.noticeUrls[i]});
    for (const std::string& code : login.hubGoodsCodes)
        requireText({&code});

    const ordalo::CartResultReply cart = ordalo::ReadCartResult(reply);
    requireText({&cart.result.User_Cart_Seq, &cart.result.Result_Code, &cart.result.Result_Msg});

    std::size_t kept = 0;
    ordalo::CartListReply lines(reply);
    while (const auto line = lines.next())
        kept += requireText({&line->User_Cart_Seq, &line->Use_YN, &line->Goods_CD, &line->Order_Qty, &line->Goods_NM,
                             &line->Goods_Stnd, &line->Goods_Unit, &line->Mafc_NM, &line->Last_Price, &line->Seller_CD,
                             &line->Seller_NM, &line->Buy_Price, &line->Seller_Total});
    Require(kept <= kMaxKeptPerByte * size, "the cart lines keep more than their reply holds");

    kept = 0;
    ordalo::GoodsInfoReply goods(reply);
    while (const auto item = goods.next())
        kept += requireText(
            {&item->Goods_CD, &item->Goods_Sales_Type, &item->Last_Price, &item->Goods_Cnt, &item->Goods_Status});
    Require(kept <= kMaxKeptPerByte * size, "the goods items keep more than their reply holds");
    return 0;
}
