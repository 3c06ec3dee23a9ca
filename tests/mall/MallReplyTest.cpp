#include "mall/ReaderState.h"

#include <gtest/gtest.h>

#include <functional>

namespace ordalo::test {
namespace {

struct ReplyCase {
    const char* name;
    int kind;
    std::string reply; // UTF-8 here; read as CP949
    bool result;
    std::function<void(ReaderState&)> check;
};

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

std::string cartResult(const std::string& code, const std::string& message, const std::string& seq = "")
{
    return "<RESULT_CODE>" + code + "</RESULT_CODE><RESULT_MSG>" + message + "</RESULT_MSG><USER_CART_SEQ>" + seq
        + "</USER_CART_SEQ>";
}

std::string goodsItem(const std::string& code, const std::string& type, const std::string& price,
                      const std::string& stock = "7", const std::string& status = "01")
{
    return "<GOODS_INFO><GOODS_CD>" + code + "</GOODS_CD><GOODS_CNT>" + stock + "</GOODS_CNT><GOODS_SALES_TYPE>" + type
        + "</GOODS_SALES_TYPE><LAST_PRICE>" + price + "</LAST_PRICE><GOODS_STATUS>" + status
        + "</GOODS_STATUS></GOODS_INFO>";
}

const std::vector<ReplyCase>& replyCases()
{
    static const std::vector<ReplyCase> cases = {
        // ---- login replies
        {"login accepted fills the user, notices, hub marks and banner", 1, kLoginOk, true,
         [](ReaderState& s) {
             EXPECT_TRUE(s.user.LoginOK);
             EXPECT_EQ(s.user.Result_Msg, "정상 로그인");
             EXPECT_EQ(s.user.User_Key, "K-77");
             EXPECT_EQ(s.user.User_ID, "u1");
             EXPECT_EQ(s.user.User_NM, "김약사");
             EXPECT_EQ(s.user.User_Group_CD, "G01");
             EXPECT_EQ(s.user.Pay_Form, "1");
             EXPECT_EQ(s.user.SSO_Site, "N");
             EXPECT_EQ(s.user.Goods_List_View_Type, "2");
             EXPECT_EQ(s.user.Object_Detail_CD, "012");
             EXPECT_EQ(s.user.Pharmacy_Name, "온누리약국");
             EXPECT_EQ(s.user.EMail, "u1@example.com");
             EXPECT_EQ(s.adTexts[0], "첫 공지");
             EXPECT_EQ(s.adTexts[2], "셋째");
             EXPECT_EQ(s.adUrls[1], "http://mall/n2");
             EXPECT_EQ(s.adCount, 5 + 3); // only ever added to
             EXPECT_EQ(s.memo, kLoginOk);
             EXPECT_TRUE(s.monoEnabled);
             EXPECT_EQ(s.monoMarked(), "1000000001|1000000003");
             EXPECT_EQ(s.monoGoodsCodes, (std::vector<std::string>{"1000000001", "1000000003"}));
             EXPECT_EQ(s.bannerPath, "http://mall/banner.gif");
             EXPECT_EQ(s.bannerUrl, "http://mall/event");
         }},
        {"login refused keeps everything but the message", 1,
         "<HTML><BODY>9999</RESULT_CODE><RESULT_MSG>비밀번호가 틀립니다</RESULT_MSG><USER_ID>u1</USER_ID>", false,
         [](ReaderState& s) {
             EXPECT_EQ(s.user.Result_Msg, "비밀번호가 틀립니다");
             EXPECT_EQ(s.user.User_ID, "before");
             EXPECT_FALSE(s.user.LoginOK);
             EXPECT_EQ(s.memo, "");
         }},
        {"login code read from <BODY>: a result code tag right after it is no success", 1,
         "<BODY><RESULT_CODE>0000</RESULT_CODE><RESULT_MSG>m</RESULT_MSG>", false,
         [](ReaderState& s) { EXPECT_EQ(s.user.Result_Msg, "m"); }},
        {"login code with its closing tag before <BODY> is empty", 1,
         "0000</RESULT_CODE><BODY>0000<RESULT_MSG>m</RESULT_MSG>", false,
         [](ReaderState& s) { EXPECT_FALSE(s.user.LoginOK); }},
        {"login without a result code at all", 1, "<HTML><BODY>hello</BODY></HTML>", false,
         [](ReaderState& s) { EXPECT_EQ(s.user.Result_Msg, ""); }},
        {"login <body> in lower case is not found: the code starts at byte 6", 1,
         "<html><body>0000</RESULT_CODE><RESULT_MSG>m</RESULT_MSG>", false, [](ReaderState&) {}},
        {"login code beginning with 0000 and more is success", 1,
         "<BODY> 0000 extra</RESULT_CODE><RESULT_MSG>ok</RESULT_MSG>", true,
         [](ReaderState& s) { EXPECT_TRUE(s.user.LoginOK); }},
        {"notices 1 and 3 only: entry 1 empty, count up by two", 1,
         "<BODY>0000</RESULT_CODE><RESULT_MSG>ok</RESULT_MSG><NOTICE1>a</NOTICE1><NOTICE2> </NOTICE2><NOTICE3>c</NOTICE3>",
         true,
         [](ReaderState& s) {
             EXPECT_EQ(s.adTexts[1], "");
             EXPECT_EQ(s.adCount, 5 + 2);
             EXPECT_EQ(s.user.User_ID, ""); // every field is assigned, also when empty
         }},
        {"hub list: a code that is no number is not run, the others are", 1,
         "<BODY>0000</RESULT_CODE><RESULT_MSG>ok</RESULT_MSG><GOODS_CD>1000000002</GOODS_CD>"
         "<GOODS_CD>1 or 1=1</GOODS_CD><GOODS_CD>1000000004</GOODS_CD><GOODS_CD>1000000005</GOODS_CD>",
         true,
         [](ReaderState& s) {
             EXPECT_EQ(s.monoMarked(), "1000000002|1000000004|1000000005");
             EXPECT_EQ(s.monoGoodsCodes.size(), 3u);
             EXPECT_TRUE(s.monoEnabled);
         }},
        {"no hub list leaves MonoEnabled and the table alone", 1,
         "<BODY>0000</RESULT_CODE><RESULT_MSG>ok</RESULT_MSG><IMG_PATH>b.gif</IMG_PATH>", true,
         [](ReaderState& s) {
             EXPECT_FALSE(s.monoEnabled);
             EXPECT_EQ(s.monoMarked(), "");
             EXPECT_EQ(s.bannerPath, "b.gif");
         }},
        {"banner fields before the hub list are lost", 1,
         "<BODY>0000</RESULT_CODE><RESULT_MSG>ok</RESULT_MSG><IMG_PATH>b.gif</IMG_PATH><BANNER_URL>u</BANNER_URL>"
         "<GOODS_CD>1000000001</GOODS_CD>",
         true,
         [](ReaderState& s) {
             EXPECT_EQ(s.bannerPath, "");
             EXPECT_EQ(s.bannerUrl, "");
         }},
        {"an empty hub code element counts as a pass but marks nothing", 1,
         "<BODY>0000</RESULT_CODE><RESULT_MSG>ok</RESULT_MSG><GOODS_CD></GOODS_CD>", true,
         [](ReaderState& s) {
             EXPECT_FALSE(s.monoEnabled);
             EXPECT_TRUE(s.db.executed.empty());
         }},
        // ---- cart lists
        {"cart list of two lines", 2, cartLine("11", "1000000001", "2", "타이레놀정", "501") + cartLine("12", "1000000002", "3", "게보린", "502"),
         true,
         [](ReaderState& s) {
             EXPECT_EQ(s.cartColumn("USER_CART_SEQ"), "11|12");
             EXPECT_EQ(s.cartColumn("Goods_NM"), "타이레놀정|게보린");
             EXPECT_EQ(s.cartColumn("SELLER_NM"), "공급501|공급502");
             EXPECT_EQ(s.cartColumn("USE_YN || GOODS_UNIT || MAFC_NM || LAST_PRICE || BUY_PRICE || SELLER_TOTAL"),
                       "Y통한빛제약150030004500|Y통한빛제약150030004500");
             EXPECT_EQ(s.cartColumn("Cart_Chk"), "0|0");
             EXPECT_EQ(s.cartGoods.Goods_Stnd, "10T");
             EXPECT_EQ(s.cartGoods.User_Cart_Seq, "12");
             EXPECT_EQ(s.refreshedSellers, std::vector<std::string>{"502"});
         }},
        {"cart list without lines still re-reads the summary", 2, "<CART_LIST></CART_LIST>", true,
         [](ReaderState& s) {
             EXPECT_EQ(s.cartColumn("GOODS_CD"), "");
             EXPECT_EQ(s.refreshedSellers, std::vector<std::string>{"old"});
         }},
        {"cart line name with a quote is stored with it", 2, cartLine("11", "1000000001", "1", "O'Neil's 정", "501"), true,
         [](ReaderState& s) { EXPECT_EQ(s.cartColumn("Goods_NM"), "O'Neil's 정"); }},
        {"cart line with an empty quantity is skipped, the next inserted", 2,
         cartLine("11", "1000000001", "", "a", "501") + cartLine("12", "1000000002", "1", "b", "501"), true,
         [](ReaderState& s) { EXPECT_EQ(s.cartColumn("USER_CART_SEQ"), "12"); }},
        {"cart line with a quantity that is no number is skipped", 2,
         cartLine("11", "1000000001", "1x", "a", "501") + cartLine("12", "1000000002", "-1.5", "b", "501"), true,
         [](ReaderState& s) { EXPECT_EQ(s.cartColumn("ORDER_QTY"), "-1.5"); }},
        {"a tag missing in a line is taken from the next line", 2,
         "<CART_GOODS><USER_CART_SEQ>11</USER_CART_SEQ><GOODS_CD>1000000001</GOODS_CD></CART_GOODS>"
             + cartLine("12", "1000000002", "3", "b", "502"),
         true,
         [](ReaderState& s) {
             EXPECT_EQ(s.cartColumn("ORDER_QTY"), "3|3");
             EXPECT_EQ(s.cartColumn("SELLER_CD"), "502|502");
         }},
        {"<BODY> before the first line makes its number unreadable: the line is dropped", 2,
         "<HTML><BODY>" + cartLine("11", "1000000001", "1", "a", "501") + cartLine("12", "1000000002", "1", "b", "501"),
         true, [](ReaderState& s) { EXPECT_EQ(s.cartColumn("USER_CART_SEQ"), "12"); }},
        {"<BODY> right before the first number reads it", 2,
         "<BODY>11</USER_CART_SEQ><GOODS_CD>1000000001</GOODS_CD><ORDER_QTY>1</ORDER_QTY><LAST_PRICE>1</LAST_PRICE>"
         "<SELLER_CD>501</SELLER_CD><BUY_PRICE>1</BUY_PRICE><SELLER_TOTAL>1</SELLER_TOTAL></CART_GOODS>",
         true, [](ReaderState& s) { EXPECT_EQ(s.cartColumn("USER_CART_SEQ"), "11"); }},
        // ---- cart results
        {"cart result accepted keeps the message as sent", 3, cartResult("0000", "담았습니다\n##확인", "1234"), true,
         [](ReaderState& s) {
             EXPECT_EQ(s.cartResult.Result_Code, "0000");
             EXPECT_EQ(s.cartResult.Result_Msg, "담았습니다\n##확인");
             EXPECT_EQ(s.cartResult.User_Cart_Seq, "1234");
         }},
        {"refusal: line feed and ## become the box's line separator", 3, cartResult("9000", "재고 부족\n##다시 확인"),
         false, [](ReaderState& s) { EXPECT_EQ(s.cartResult.Result_Msg, "재고 부족|다시 확인"); }},
        {"refusal: ## without a line feed replaces the first two bytes", 3, cartResult("9000", "##x"), false,
         [](ReaderState& s) { EXPECT_EQ(s.cartResult.Result_Msg, "|x"); }},
        {"refusal: a line feed not followed by ## still takes two bytes", 3, cartResult("9000", "a\nb##"), false,
         [](ReaderState& s) { EXPECT_EQ(s.cartResult.Result_Msg, "a|#"); }},
        {"refusal: a message without ## stays", 3, cartResult("9000", "a\nb"), false,
         [](ReaderState& s) { EXPECT_EQ(s.cartResult.Result_Msg, "a\nb"); }},
        {"result code without its opening tag starts at byte 13", 3,
         "xxxxxxxxxxxx0000 </RESULT_CODE><RESULT_MSG>m</RESULT_MSG>", true,
         [](ReaderState& s) { EXPECT_EQ(s.cartResult.Result_Code, "0000"); }},
        {"result code after its closing tag is empty", 3, "</RESULT_CODE><RESULT_CODE>0000", false,
         [](ReaderState& s) { EXPECT_EQ(s.cartResult.Result_Code, ""); }},
        // ---- goods info
        {"goods info by sales type: offer, special price, nothing", 4,
         goodsItem("1000000001", "0", "1200", "7", "01") + goodsItem("1000000002", "1", "880")
             + goodsItem("1000000003", "2", "5"),
         true,
         [](ReaderState& s) {
             EXPECT_EQ(s.db.value("Select Last_Price || '/' || Goods_Cnt || '/' || Goods_Status From Goods_Info "
                                  "Where Goods_CD = 1000000001"),
                       "1200/7/01");
             EXPECT_EQ(s.db.value("Select SPC_Last_Price From Spc_Goods_Info Where Goods_CD = 1000000002"), "880");
             EXPECT_EQ(s.db.value("Select Last_Price From Goods_Info Where Goods_CD = 1000000003"), "100");
             EXPECT_EQ(s.db.executed.size(), 2u);
             EXPECT_EQ(s.goodsList.Goods_CD, "1000000003");
         }},
        {"goods info with a price that is no number writes nothing for it", 4,
         goodsItem("1000000001", "0", "1,200") + goodsItem("1000000004", "0", "300", "2", "O'K"), true,
         [](ReaderState& s) {
             EXPECT_EQ(s.db.value("Select Last_Price From Goods_Info Where Goods_CD = 1000000001"), "100");
             EXPECT_EQ(s.db.value("Select Goods_Status From Goods_Info Where Goods_CD = 1000000004"), "O'K");
         }},
        // ---- no kind
        {"kind 0 reads nothing", 0, kLoginOk, false,
         [](ReaderState& s) {
             EXPECT_FALSE(s.user.LoginOK);
             EXPECT_TRUE(s.db.executed.empty());
             EXPECT_TRUE(s.refreshedSellers.empty());
         }},
        {"kind 5 reads nothing", 5, cartLine("11", "1000000001", "1", "a", "501"), false,
         [](ReaderState& s) {
             EXPECT_TRUE(s.db.executed.empty());
             EXPECT_EQ(s.cartGoods.Seller_CD, "old");
         }},
    };
    return cases;
}

TEST(MallReply, ReadsEachKindByTheTagRules)
{
    for (const ReplyCase& c : replyCases()) {
        SCOPED_TRACE(c.name);
        ReaderState state;
        state.user.User_ID = "before";
        state.cartGoods.Seller_CD = "old";
        state.adCount = 5;
        EXPECT_EQ(state.read(c.kind, c.reply), c.result);
        c.check(state);
    }
}

// Replies as the mall sends them, Korean text in CP949 bytes.
TEST(MallReply, Cp949FixturesRoundTripIntoTheDatabase)
{
    const std::filesystem::path fixtures = std::filesystem::path(ORDALO_SOURCE_DIR) / "tests" / "mall" / "fixtures";
    ReaderState state;
    const std::string login = readFile(fixtures / "login_ok.cp949.txt");
    ASSERT_FALSE(login.empty());
    ASSERT_NE(Cp949ToUtf8(login), login) << "the fixture must hold CP949 bytes";
    EXPECT_TRUE(state.readBytes(1, login));
    EXPECT_EQ(state.user.User_NM, "박하나");
    EXPECT_EQ(state.user.Pharmacy_Name, "하나로약국");
    EXPECT_EQ(state.adTexts[0], "설 연휴 배송 안내");
    EXPECT_EQ(state.memo, Cp949ToUtf8(login));

    EXPECT_TRUE(state.readBytes(2, readFile(fixtures / "cart_list.cp949.txt")));
    EXPECT_EQ(state.cartColumn("Goods_NM || '/' || GOODS_UNIT || '/' || MAFC_NM || '/' || SELLER_NM"),
              "판콜에이내복액/병/동화약품/서울의약|쌍화탕 '특'/박스/광동제약/서울의약");

    EXPECT_FALSE(state.readBytes(3, readFile(fixtures / "cart_refused.cp949.txt")));
    EXPECT_EQ(state.cartResult.Result_Msg, "주문 가능 수량을 초과하였습니다.|확인 후 다시 주문하여 주십시오.");
}

} // namespace
} // namespace ordalo::test
