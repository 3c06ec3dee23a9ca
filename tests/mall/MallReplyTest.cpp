/*
 * Tests the readers of mall replies: login, cart result, cart list and goods info. The helpers
 * write reply text in UTF-8, turn it into CP949 as the mall sends it, and pass it to
 * ReadLoginReply or ReadCartResult, or to readAll with CartListReply or GoodsInfoReply, which
 * calls next() until it gives nothing. The table tests pair a reply with the expected acceptance
 * and a check run on the result, each under a SCOPED_TRACE of its case name. The last test reads
 * fixture files that already hold CP949 bytes and expects every field back in UTF-8.
 */
#include "ReadAll.h"
#include "foundation/Cp949.h"
#include "mall/MallReply.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

namespace ordalo::test {
namespace {

// Replies are written in UTF-8 here and read as the mall sends them (CP949).
LoginReply login(const std::string& utf8)
{
    // The expected fields are UTF-8 literals, so this round trip also checks that the reader
    // decodes CP949 back to UTF-8.
    return ReadLoginReply(Utf8ToCp949(utf8));
}
CartResultReply cartResult(const std::string& utf8)
{
    return ReadCartResult(Utf8ToCp949(utf8));
}

// Bytes go in unconverted, so callers convert text holding Korean themselves, while ASCII-only
// replies can be passed as written.
std::vector<TCart_Goods> cartLines(const std::string& bytes)
{
    return readAll<CartListReply>(bytes);
}
std::vector<TGoods_List> goodsItems(const std::string& bytes)
{
    return readAll<GoodsInfoReply>(bytes);
}

// There is no opening <RESULT_CODE>: the code is read from right after <BODY> up to
// </RESULT_CODE>. The two GOODS_CD elements form the hub list, and IMG_PATH and BANNER_URL come
// after it, where the banner is still read.
const std::string kLoginOk =
    "<HTML><BODY>0000</RESULT_CODE><RESULT_MSG>정상 로그인</RESULT_MSG>"
    "<USER_KEY> K-77 </USER_KEY><USER_ID>u1</USER_ID><USER_NM>김약사</USER_NM><USER_GROUP_CD>G01</USER_GROUP_CD>"
    "<PAY_FORM>1</PAY_FORM><SSO_SITE>N</SSO_SITE><GOODS_LIST_VIEW_TYPE>2</GOODS_LIST_VIEW_TYPE>"
    "<OBJECT_DETAIL_CD>012</OBJECT_DETAIL_CD><PHARMACY_NAME>온누리약국</PHARMACY_NAME><EMAIL>u1@example.com</EMAIL>"
    "<NOTICE1>첫 공지</NOTICE1><NOTICE1_URL>http://mall/n1</NOTICE1_URL>"
    "<NOTICE2>둘째</NOTICE2><NOTICE2_URL>http://mall/n2</NOTICE2_URL>"
    "<NOTICE3>셋째</NOTICE3><NOTICE3_URL>http://mall/n3</NOTICE3_URL>"
    "<GOODS_CD>1000000001</GOODS_CD><GOODS_CD>1000000003</GOODS_CD>"
    "<IMG_PATH>http://mall/banner.gif</IMG_PATH><BANNER_URL>http://mall/event</BANNER_URL></BODY></HTML>";

// One <CART_GOODS> group with fixed standard, unit, maker and prices. The seller name is "공급" plus
// the seller code, so seller 501 expects "공급501".
std::string cartLine(const std::string& seq, const std::string& goods, const std::string& qty, const std::string& name,
                     const std::string& seller)
{
    return "<CART_GOODS><USER_CART_SEQ>" + seq + "</USER_CART_SEQ><USE_YN>Y</USE_YN><GOODS_CD>" + goods
        + "</GOODS_CD><ORDER_QTY>" + qty + "</ORDER_QTY><GOODS_NM>" + name
        + "</GOODS_NM><GOODS_STND>10T</GOODS_STND><GOODS_UNIT>통</GOODS_UNIT><MAFC_NM>한빛제약</MAFC_NM>"
          "<LAST_PRICE>1500</LAST_PRICE><SELLER_CD>"
        + seller + "</SELLER_CD><SELLER_NM>공급" + seller + "</SELLER_NM><BUY_PRICE>3000</BUY_PRICE>"
        + "<SELLER_TOTAL>4500</SELLER_TOTAL></CART_GOODS>";
}

// With no seq given, the reply still holds an empty USER_CART_SEQ element.
std::string cartResultText(const std::string& code, const std::string& message, const std::string& seq = "")
{
    return "<RESULT_CODE>" + code + "</RESULT_CODE><RESULT_MSG>" + message + "</RESULT_MSG><USER_CART_SEQ>" + seq
        + "</USER_CART_SEQ>";
}

// Stock defaults to 7 and status to 01. Every value is written verbatim, so callers can put quotes
// in them.
std::string goodsItem(const std::string& code, const std::string& type, const std::string& price,
                      const std::string& stock = "7", const std::string& status = "01")
{
    return "<GOODS_INFO><GOODS_CD>" + code + "</GOODS_CD><GOODS_CNT>" + stock + "</GOODS_CNT><GOODS_SALES_TYPE>" + type
        + "</GOODS_SALES_TYPE><LAST_PRICE>" + price + "</LAST_PRICE><GOODS_STATUS>" + status
        + "</GOODS_STATUS></GOODS_INFO>";
}

TEST(MallReply, LoginAcceptedGivesTheUserNoticesHubGoodsAndBanner)
{
    const LoginReply r = login(kLoginOk);
    EXPECT_TRUE(r.accepted);
    EXPECT_TRUE(r.user.LoginOK);
    EXPECT_EQ(r.user.Result_Msg, "정상 로그인");
    // The reply sends " K-77 " with blanks around it, and the value comes back trimmed.
    EXPECT_EQ(r.user.User_Key, "K-77");
    EXPECT_EQ(r.user.User_ID, "u1");
    EXPECT_EQ(r.user.User_NM, "김약사");
    EXPECT_EQ(r.user.User_Group_CD, "G01");
    EXPECT_EQ(r.user.Pay_Form, "1");
    EXPECT_EQ(r.user.SSO_Site, "N");
    EXPECT_EQ(r.user.Goods_List_View_Type, "2");
    EXPECT_EQ(r.user.Object_Detail_CD, "012");
    EXPECT_EQ(r.user.Pharmacy_Name, "온누리약국");
    EXPECT_EQ(r.user.EMail, "u1@example.com");
    EXPECT_EQ(r.notices, (std::array<std::string, 3>{"첫 공지", "둘째", "셋째"}));
    EXPECT_EQ(r.noticeUrls, (std::array<std::string, 3>{"http://mall/n1", "http://mall/n2", "http://mall/n3"}));
    EXPECT_EQ(r.hubGoodsCodes, (std::vector<std::string>{"1000000001", "1000000003"}));
    EXPECT_EQ(r.bannerPath, "http://mall/banner.gif");
    EXPECT_EQ(r.bannerUrl, "http://mall/event");
    // An accepted reply keeps its whole text, decoded to UTF-8; a refused one leaves it empty.
    EXPECT_EQ(r.text, kLoginOk);
}

TEST(MallReply, LoginByTheTagRules)
{
    // check runs the case's own expectations after the shared one on accepted.
    struct Case {
        const char* name;
        std::string reply;
        bool accepted;
        std::function<void(const LoginReply&)> check;
    };
    const std::vector<Case> cases = {
        {"refused: only the message is read",
         "<HTML><BODY>9999</RESULT_CODE><RESULT_MSG>비밀번호가 틀립니다</RESULT_MSG><USER_ID>u1</USER_ID>", false,
         [](const LoginReply& r) {
             // A USER_ID is present in this reply, yet on a refusal only the message is filled.
             EXPECT_EQ(r.user.Result_Msg, "비밀번호가 틀립니다");
             EXPECT_EQ(r.user.User_ID, "");
             EXPECT_FALSE(r.user.LoginOK);
             // An empty text is what tells a refused reply from an accepted one here.
             EXPECT_EQ(r.text, "");
         }},
        {"code read from <BODY>: a result code tag right after it is no success",
         "<BODY><RESULT_CODE>0000</RESULT_CODE><RESULT_MSG>m</RESULT_MSG>", false,
         [](const LoginReply& r) { EXPECT_EQ(r.user.Result_Msg, "m"); }},
        {"code with its closing tag before <BODY> is empty", "0000</RESULT_CODE><BODY>0000<RESULT_MSG>m</RESULT_MSG>",
         false, [](const LoginReply&) {}},
        {"no result code at all", "<HTML><BODY>hello</BODY></HTML>", false,
         [](const LoginReply& r) { EXPECT_EQ(r.user.Result_Msg, ""); }},
        {"<body> in lower case is not found: the code starts at byte 6",
         "<html><body>0000</RESULT_CODE><RESULT_MSG>m</RESULT_MSG>", false, [](const LoginReply&) {}},
        {"a code beginning with 0000 and more is success", "<BODY> 0000 extra</RESULT_CODE><RESULT_MSG>ok</RESULT_MSG>",
         true, [](const LoginReply& r) { EXPECT_TRUE(r.user.LoginOK); }},
        {"notices 1 and 3 only: entry 1 empty, every field assigned",
         "<BODY>0000</RESULT_CODE><RESULT_MSG>ok</RESULT_MSG><NOTICE1>a</NOTICE1><NOTICE2> "
         "</NOTICE2><NOTICE3>c</NOTICE3>",
         true,
         [](const LoginReply& r) {
             // NOTICE2 holds one blank, which trims to an empty entry. The missing USER_ID is
             // still assigned, as empty.
             EXPECT_EQ(r.notices, (std::array<std::string, 3>{"a", "", "c"}));
             EXPECT_EQ(r.user.User_ID, "");
         }},
        {"hub list: every code as read, a statement's text included",
         "<BODY>0000</RESULT_CODE><RESULT_MSG>ok</RESULT_MSG><GOODS_CD>1000000002</GOODS_CD>"
         "<GOODS_CD>1 or 1=1</GOODS_CD><GOODS_CD>1000000004</GOODS_CD>",
         true,
         [](const LoginReply& r) {
             // Hub codes are kept exactly as read; none is checked to be a number.
             EXPECT_EQ(r.hubGoodsCodes, (std::vector<std::string>{"1000000002", "1 or 1=1", "1000000004"}));
         }},
        {"no hub list, banner read from the whole reply",
         "<BODY>0000</RESULT_CODE><RESULT_MSG>ok</RESULT_MSG><IMG_PATH>b.gif</IMG_PATH>", true,
         [](const LoginReply& r) {
             // With no GOODS_CD element, the banner is taken from anywhere in the reply.
             EXPECT_TRUE(r.hubGoodsCodes.empty());
             EXPECT_EQ(r.bannerPath, "b.gif");
         }},
        {"banner fields before the hub list are lost",
         "<BODY>0000</RESULT_CODE><RESULT_MSG>ok</RESULT_MSG><IMG_PATH>b.gif</IMG_PATH><BANNER_URL>u</BANNER_URL>"
         "<GOODS_CD>1000000001</GOODS_CD>",
         true,
         [](const LoginReply& r) {
             // Here IMG_PATH and BANNER_URL stand before the hub list, so both stay empty.
             EXPECT_EQ(r.bannerPath, "");
             EXPECT_EQ(r.bannerUrl, "");
         }},
        {"an empty hub code element lists nothing",
         "<BODY>0000</RESULT_CODE><RESULT_MSG>ok</RESULT_MSG><GOODS_CD></GOODS_CD>", true,
         [](const LoginReply& r) { EXPECT_TRUE(r.hubGoodsCodes.empty()); }},
    };
    // Each case reads its own reply, so no state carries from one case to the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LoginReply r = login(c.reply);
        EXPECT_EQ(r.accepted, c.accepted);
        c.check(r);
    }
}

TEST(MallReply, CartListLinesByTheTagRules)
{
    {
        SCOPED_TRACE("two lines");
        // Both lines are converted together because the names and units hold Korean text.
        const auto lines = cartLines(Utf8ToCp949(cartLine("11", "1000000001", "2", "타이레놀정", "501")
                                                 + cartLine("12", "1000000002", "3", "O'Neil's 정", "502")));
        ASSERT_EQ(lines.size(), 2u);
        const TCart_Goods& first = lines[0];
        EXPECT_EQ(first.User_Cart_Seq, "11");
        EXPECT_EQ(first.Use_YN, "Y");
        EXPECT_EQ(first.Goods_CD, "1000000001");
        EXPECT_EQ(first.Order_Qty, "2");
        EXPECT_EQ(first.Goods_NM, "타이레놀정");
        EXPECT_EQ(first.Goods_Stnd, "10T");
        EXPECT_EQ(first.Goods_Unit, "통");
        EXPECT_EQ(first.Mafc_NM, "한빛제약");
        EXPECT_EQ(first.Last_Price, "1500");
        EXPECT_EQ(first.Seller_CD, "501");
        EXPECT_EQ(first.Seller_NM, "공급501");
        EXPECT_EQ(first.Buy_Price, "3000");
        EXPECT_EQ(first.Seller_Total, "4500");
        // The apostrophes of the second line's name come through unchanged.
        EXPECT_EQ(lines[1].Goods_NM, "O'Neil's 정");
        EXPECT_EQ(lines[1].Seller_CD, "502");
    }
    {
        SCOPED_TRACE("no line");
        EXPECT_TRUE(cartLines("<CART_LIST></CART_LIST>").empty());
    }
    {
        SCOPED_TRACE("a tag missing in a line is empty: a value is never taken from the next line");
        // The first group lacks ORDER_QTY and SELLER_CD. The second group has them, but they are
        // not borrowed for the first.
        const auto lines = cartLines("<CART_GOODS><USER_CART_SEQ>11</USER_CART_SEQ><GOODS_CD>1000000001</GOODS_CD>"
                                     "</CART_GOODS>"
                                     + Utf8ToCp949(cartLine("12", "1000000002", "3", "b", "502")));
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].Order_Qty, "");
        EXPECT_EQ(lines[0].Seller_CD, "");
        EXPECT_EQ(lines[0].Goods_CD, "1000000001");
        EXPECT_EQ(lines[1].Order_Qty, "3");
    }
    {
        SCOPED_TRACE("a value whose closing tag lies in the next line ends with its own line");
        // The first GOODS_NM has no closing tag inside its group. The </GOODS_NM> of the next
        // group does not close it, so the first name is empty.
        const auto lines =
            cartLines("<CART_GOODS><GOODS_NM>a</CART_GOODS><CART_GOODS><GOODS_NM>b</GOODS_NM></CART_GOODS>");
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].Goods_NM, "");
        EXPECT_EQ(lines[1].Goods_NM, "b");
    }
    {
        SCOPED_TRACE("<BODY> in a later line counts only there");
        // The <BODY> stands in the second group, so only that group's number is read from it; the
        // first reads its own opening tag.
        const auto lines =
            cartLines("<USER_CART_SEQ>11</USER_CART_SEQ></CART_GOODS><BODY>12</USER_CART_SEQ></CART_GOODS>");
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].User_Cart_Seq, "11");
        EXPECT_EQ(lines[1].User_Cart_Seq, "12");
    }
    {
        SCOPED_TRACE("<BODY> before the first line makes its number the text up to its closing tag");
        // The first number runs from right after <BODY> to the first </USER_CART_SEQ>, which takes
        // in "<CART_GOODS><USER_CART_SEQ>" as well.
        const auto lines = cartLines("<HTML><BODY>"
                                     + Utf8ToCp949(cartLine("11", "1000000001", "1", "a", "501")
                                                   + cartLine("12", "1000000002", "1", "b", "501")));
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].User_Cart_Seq, "<CART_GOODS><USER_CART_SEQ>11");
        EXPECT_EQ(lines[1].User_Cart_Seq, "12");
    }
    {
        SCOPED_TRACE("<BODY> right before the first number reads it");
        // Nothing stands between <BODY> and the number, so the number reads as plain 11.
        const auto lines = cartLines("<BODY>11</USER_CART_SEQ><GOODS_CD>1000000001</GOODS_CD></CART_GOODS>");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].User_Cart_Seq, "11");
    }
}

TEST(MallReply, CartResultAndItsMessage)
{
    // result is filled in field order User_Cart_Seq, Result_Code, Result_Msg, as the comparisons
    // below read it.
    struct Case {
        const char* name;
        std::string reply;
        bool accepted;
        TCART result;
    };
    // The refused cases show the rule only where the message holds "##": from the line feed on,
    // three bytes become "|", so "a\nb##" gives "a|#". With no line feed, the "##" alone becomes
    // "|".
    const std::vector<Case> cases = {
        {"accepted keeps the message as sent",
         cartResultText("0000", "담았습니다\n##확인", "1234"),
         true,
         {"1234", "0000", "담았습니다\n##확인"}},
        {"refused: line feed and ## become the box's line separator",
         cartResultText("9000", "재고 부족\n##다시 확인"),
         false,
         {"", "9000", "재고 부족|다시 확인"}},
        {"refused: ## without a line feed replaces the first two bytes",
         cartResultText("9000", "##x"),
         false,
         {"", "9000", "|x"}},
        {"refused: a line feed not followed by ## still takes two bytes",
         cartResultText("9000", "a\nb##"),
         false,
         {"", "9000", "a|#"}},
        {"refused: a message without ## stays", cartResultText("9000", "a\nb"), false, {"", "9000", "a\nb"}},
        {"a result code without its opening tag starts at byte 13",
         "xxxxxxxxxxxx0000 </RESULT_CODE><RESULT_MSG>m</RESULT_MSG>",
         true,
         {"", "0000", "m"}},
        {"a result code after its closing tag is empty", "</RESULT_CODE><RESULT_CODE>0000", false, {"", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CartResultReply r = cartResult(c.reply);
        EXPECT_EQ(r.accepted, c.accepted);
        // Each field is compared on its own, so a failure names the field that differs.
        EXPECT_EQ(r.result.User_Cart_Seq, c.result.User_Cart_Seq);
        EXPECT_EQ(r.result.Result_Code, c.result.Result_Code);
        EXPECT_EQ(r.result.Result_Msg, c.result.Result_Msg);
    }
}

TEST(MallReply, GoodsInfoItems)
{
    // The second item uses the default stock and status. The third puts a quote in its status to
    // show it is kept verbatim.
    const auto items = goodsItems(goodsItem("1000000001", "0", "1200", "7", "01") + goodsItem("1000000002", "1", "880")
                                  + goodsItem("1000000003", "2", "5", "1", "O'K"));
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].Goods_CD, "1000000001");
    EXPECT_EQ(items[0].Goods_Cnt, "7");
    EXPECT_EQ(items[0].Goods_Sales_Type, "0");
    EXPECT_EQ(items[0].Last_Price, "1200");
    EXPECT_EQ(items[0].Goods_Status, "01");
    EXPECT_EQ(items[1].Goods_Sales_Type, "1");
    EXPECT_EQ(items[2].Goods_Status, "O'K");
    // A list element with no GOODS_INFO group yields no item.
    EXPECT_TRUE(goodsItems("<GOODS_INFO_LIST></GOODS_INFO_LIST>").empty());
}

// Replies as the mall sends them, Korean text in CP949 bytes.
TEST(MallReply, Cp949FixturesReadAsUtf8)
{
    // ORDALO_SOURCE_DIR gives the source tree, so the fixtures are found whatever the working
    // directory is.
    const std::filesystem::path fixtures = std::filesystem::path(ORDALO_SOURCE_DIR) / "tests" / "mall" / "fixtures";
    const std::string loginBytes = readFile(fixtures / "login_ok.cp949.txt");
    ASSERT_FALSE(loginBytes.empty());
    // If converting the bytes changes nothing, the file is not real CP949, and this test would not
    // exercise the decoding.
    ASSERT_NE(Cp949ToUtf8(loginBytes), loginBytes) << "the fixture must hold CP949 bytes";
    const LoginReply r = ReadLoginReply(loginBytes);
    EXPECT_TRUE(r.accepted);
    EXPECT_EQ(r.user.User_NM, "박하나");
    EXPECT_EQ(r.user.Pharmacy_Name, "하나로약국");
    EXPECT_EQ(r.notices[0], "설 연휴 배송 안내");
    // The stored text is the whole reply decoded, not the raw bytes that were read.
    EXPECT_EQ(r.text, Cp949ToUtf8(loginBytes));

    std::string names;
    // All lines are joined into one string, so a line that is missing, added or out of order fails
    // a single comparison.
    for (const TCart_Goods& line : cartLines(readFile(fixtures / "cart_list.cp949.txt")))
        names += line.Goods_NM + "/" + line.Goods_Unit + "/" + line.Mafc_NM + "/" + line.Seller_NM + "|";
    EXPECT_EQ(names, "판콜에이내복액/병/동화약품/서울의약|쌍화탕 '특'/박스/광동제약/서울의약|");

    const CartResultReply refused = ReadCartResult(readFile(fixtures / "cart_refused.cp949.txt"));
    EXPECT_FALSE(refused.accepted);
    // The fixture's line feed and "##" in a refused message come out as the "|" separator.
    EXPECT_EQ(refused.result.Result_Msg, "주문 가능 수량을 초과하였습니다.|확인 후 다시 주문하여 주십시오.");
}

} // namespace
} // namespace ordalo::test
