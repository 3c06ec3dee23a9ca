/*
 * Exercises MallServer, the local HTTP mall: sign-in answers and their cookie, sign-in scenarios,
 * session checks on POSTs, and refusal codes for malformed cart requests. It also covers the pages
 * and order form behind the browser panes, stopping while an answer is held, and loading the
 * catalogue. Each test builds its own server from catalogueFixture(). Most tests sign in first,
 * because every POST needs the session cookie that sign-in sets.
 */
#include "foundation/Cp949.h"
#include "mall/MallReply.h"
#include "platform/http/IdHTTP.h"
#include "support/MallServer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <thread>

namespace ordalo::test {
namespace {

// Answer bodies are CP949 bytes, so they are converted to UTF-8 before being searched for the
// UTF-8 literals of the tests.
std::string text(const MallServer::Answer& answer)
{
    return Cp949ToUtf8(answer.body);
}

TEST(StandInMall, SignInAnswersAsTheReaderRequires)
{
    MallServer mall(catalogueFixture());
    {
        SCOPED_TRACE("accepted");
        const auto answer = mall.get("/cs/loginCkCs.do?userId=pharm01&userPwd=secret");
        const std::string cookie = answer.header("Set-Cookie");
        EXPECT_EQ(answer.header("Content-Type"), "text/html; charset=euc-kr");
        // rfind from position 0 returns 0 only when the cookie begins with the session name.
        EXPECT_EQ(cookie.rfind("ORDALO_SID=", 0), 0u);
        EXPECT_NE(cookie.find("; Path=/"), std::string::npos);
        EXPECT_EQ(cookie.find("HttpOnly"), std::string::npos) << "the page's script must see the cookie";
        const LoginReply login = ReadLoginReply(answer.body);
        EXPECT_TRUE(login.accepted);
        EXPECT_FALSE(login.user.Result_Msg.empty());
        EXPECT_EQ(login.user.User_ID, "pharm01");
        EXPECT_EQ(login.user.User_Group_CD, "G07");
        EXPECT_EQ(login.user.Object_Detail_CD, "012");
        for (const std::string& notice : login.notices)
            EXPECT_FALSE(notice.empty());
        // Notice links come back absolute, built on the mall's own URL.
        EXPECT_EQ(login.noticeUrls[0], mall.url() + "/bbs/customer/noticeList.do?tabFlag=Ordalo&noticeNo=1");
        EXPECT_EQ(login.hubGoodsCodes, (std::vector<std::string>{"1000000003", "1000000005"}));
        EXPECT_EQ(login.bannerPath, mall.url() + "/images/banner/ordalo_top.gif");
        EXPECT_EQ(login.bannerUrl, mall.url() + "/event/introEvent.do?eventId=partnerinfo");
    }
    // A wrong password, the ID in other letter case, a missing field and a trailing NUL in the
    // password all get status 200 with the refusal message and no cookie. A reader must therefore
    // judge the reply body, not the HTTP status.
    for (const std::string query : {"userId=pharm01&userPwd=wrong", "userId=PHARM01&userPwd=secret", "userId=pharm01",
                                    "userPwd=secret", "userId=pharm01&userPwd=secret%00"}) {
        SCOPED_TRACE(query);
        const auto answer = mall.get("/cs/loginCkCs.do?" + query);
        EXPECT_EQ(answer.status, 200);
        EXPECT_EQ(answer.header("Set-Cookie"), "");
        const LoginReply login = ReadLoginReply(answer.body);
        EXPECT_FALSE(login.accepted);
        EXPECT_EQ(login.user.Result_Msg, "아이디 또는 비밀번호가 일치하지 않습니다.");
    }
}

// The ID and the password are compared as the client sends them: their CP949
// bytes, percent-encoded. An ID or password that CP949 cannot hold is refused
// at start.
TEST(StandInMall, KoreanSignInComparesCp949Bytes)
{
    MallServer::Options options(catalogueFixture());
    options.user = "약국";
    options.password = "비밀";
    MallServer mall(options);
    // Only the query carrying the configured ID and password as their CP949 bytes gets a session
    // cookie; the same text sent as other bytes gets none.
    EXPECT_NE(mall.get("/cs/loginCkCs.do?userId=%BE%E0%B1%B9&userPwd=%BA%F1%B9%D0").header("Set-Cookie"), "");
    EXPECT_EQ(mall.get("/cs/loginCkCs.do?userId=%EC%95%BD%EA%B5%AD&userPwd=%EB%B9%84%EB%B0%80").header("Set-Cookie"),
              "");

    options.password = "비밀\xF0\x9F\x98\x80";
    EXPECT_THROW(MallServer{options}, std::runtime_error);
}

TEST(StandInMall, SignInScenarios)
{
    MallServer mall(catalogueFixture());
    const std::string signIn = "/cs/loginCkCs.do?userId=pharm01&userPwd=secret";

    // Each scenario set governs the requests that follow. Under no-result-msg the reply is still
    // accepted, just without a message.
    mall.setScenarios({"no-result-msg"});
    const LoginReply login = ReadLoginReply(mall.get(signIn).body);
    EXPECT_TRUE(login.accepted);
    EXPECT_EQ(login.user.Result_Msg, "");

    mall.setScenarios({"signin-error"});
    EXPECT_EQ(mall.get(signIn).status, 500);

    mall.setScenarios({"signin-redirect"});
    const auto redirect = mall.get(signIn);
    EXPECT_EQ(redirect.status, 302);
    EXPECT_EQ(redirect.header("Location"), mall.url() + "/member/loginResult.do");
    // What a client must not read there: an accepted login reply.
    const LoginReply moved = ReadLoginReply(mall.get("/member/loginResult.do").body);
    EXPECT_TRUE(moved.accepted);
    EXPECT_FALSE(moved.user.Result_Msg.empty());

    mall.setScenarios({"slow-signin"});
    // Under slow-signin the one-second limit makes Get throw EIdSocketError instead of waiting for
    // the held answer.
    TIdHTTP http;
    http.TimeLimitSeconds = 1;
    EXPECT_THROW(http.Get(mall.url() + signIn), EIdSocketError);

    // Naming a scenario the mall does not know is refused with status 400.
    EXPECT_EQ(mall.get("/test/scenario?set=no-such-thing").status, 400);
}

// Every POST needs the cookie of a sign-in of this run.
TEST(StandInMall, PostsWithoutASessionAreRefused)
{
    MallServer mall(catalogueFixture());
    const std::string session = mall.signIn();
    // These are refused: no cookie, an empty or unknown session id, the real id with an extra
    // character behind another cookie, and the real id missing its last character. The POST after
    // the loop shows that another cookie ahead of a valid session does no harm.
    for (const std::string& cookie : {std::string(), std::string("ORDALO_SID="), std::string("ORDALO_SID=0000"),
                                      "other=1; " + session + "x", session.substr(0, session.size() - 1)}) {
        SCOPED_TRACE(cookie);
        EXPECT_EQ(mall.post("/cs/cart/cartList.do", cookie).status, 403);
    }
    EXPECT_EQ(mall.post("/cs/cart/cartList.do", "lang=ko; " + session).status, 200);
}

// Requests no client of ours sends: each gets a refusal, and the mall goes
// on serving and logging one line per request.
TEST(StandInMall, HostileCartRequests)
{
    MallServer mall(catalogueFixture());
    const std::string cookie = mall.signIn();
    // Code 9900 answers a value that is missing, not a number, too large, holding a line feed, or
    // naming no known goods. Code 9300 answers a quantity of zero or below, and 9400 a well-formed
    // cart sequence that is not in the cart. An unknown 6000-byte parameter beside valid fields
    // still gets 0000.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/cs/cart/regCart.do?goodsCd=1%20or%201=1&orderQty=1", "9900"},
        {"/cs/cart/regCart.do?goodsCd=1000000001&orderQty=abc", "9900"},
        {"/cs/cart/regCart.do?goodsCd=1000000001&orderQty=99999999999999999999", "9900"},
        {"/cs/cart/regCart.do?goodsCd=1000000001&orderQty=-2", "9300"},
        {"/cs/cart/regCart.do?goodsCd=1000000001&orderQty=0", "9300"},
        {"/cs/cart/regCart.do?goodsCd=1000000001&orderQty=1%0A2", "9900"},
        {"/cs/cart/regCart.do?goodsCd=999&orderQty=1", "9900"},
        {"/cs/cart/regCart.do", "9900"},
        {"/cs/cart/modiCart.do?goodsCd=1000000001&orderQty=1&userCartSeq=x", "9900"},
        {"/cs/cart/modiCart.do?goodsCd=1000000001&orderQty=1&userCartSeq=77", "9400"},
        {"/cs/cart/delCart.do?userCartSeq=", "9900"},
        {"/cs/cart/delCart.do?userCartSeq=-1", "9400"},
        {"/cs/cart/regCart.do?goodsCd=1000000001&orderQty=1&" + std::string(6000, 'x'), "0000"},
    };
    for (const auto& [target, code] : cases) {
        SCOPED_TRACE(target.substr(0, 80));
        const auto answer = mall.post(target, cookie);
        EXPECT_EQ(answer.status, 200);
        EXPECT_NE(answer.body.find("<RESULT_CODE>" + code + "</RESULT_CODE>"), std::string::npos) << text(answer);
    }
    // A quote in the product master code yields an empty goods list rather than an error page.
    EXPECT_EQ(mall.post("/cs/goods/goodsInfoCsList.do?goodsMasterCd=501%27", cookie).body,
              "<GOODS_INFO_LIST></GOODS_INFO_LIST>");
    EXPECT_EQ(mall.post("/cs/cart/noSuch.do", cookie).status, 404);
    // A tab inside the cookie makes it invalid, so the POST gets 403.
    EXPECT_EQ(mall.post("/cs/cart/cartList.do", cookie + "\tevil").status, 403);

    const auto logged = mall.requests();
    // The log holds one line per request: the sign-in, each case, and the three requests after the
    // loop, the refused ones included.
    ASSERT_EQ(logged.size(), 1 + cases.size() + 3);
    // Control characters in a logged cookie are written percent-encoded, so the tab appears as
    // %09.
    EXPECT_EQ(logged.back().cookie, cookie + "%09evil");
    // Index 0 is the sign-in, so index 6 is the sixth case. Its encoded line feed is logged as
    // sent, not decoded.
    EXPECT_EQ(logged[6].target, "/cs/cart/regCart.do?goodsCd=1000000001&orderQty=1%0A2");
}

TEST(StandInMall, PagesOfTheBrowserPanes)
{
    MallServer::Options options(catalogueFixture());
    // Image links in pages must be built on this host, as the cart page's buy button shows.
    options.imageHost = "http://img.127.0.0.1.example";
    MallServer mall(options);
    const std::string cookie = mall.signIn();
    // Puts four of goods 1000000003 in the cart so that the cart page and the later order both
    // have a line.
    ASSERT_EQ(mall.post("/cs/cart/regCart.do?goodsCd=1000000003&orderQty=4", cookie).status, 200);
    struct PageCase {
        std::string target;
        std::string cookie;
        int status;
        std::vector<std::string> holds;
    };
    // Page text is HTML-escaped: a quote in a goods name becomes &#39; and a tag in ctgCd comes
    // back as &lt;b&gt;. An unknown goods code gives the no-information page, and the cart page
    // without a cookie answers 200 with a sign-in prompt.
    const std::vector<PageCase> pages = {
        {"/", "", 200, {"<title>Ordalo에 오신것을 환영합니다", "window.open('/popup/notice.do'"}},
        {"/popup/notice.do", "", 200, {"window.close()"}},
        {"/ajax/goodsDtailCs.do?goodsInfoDataBean.goodsCd=1000000001", "", 200, {"타이레놀정 500mg", "1500"}},
        {"/ajax/goodsDtailCs.do?goodsInfoDataBean.goodsCd=1000000005&goodsInfoDataBean.monoGoodsYn=Y",
         "",
         200,
         {"쌍화탕 &#39;특&#39;", "거점상품"}},
        {"/ajax/goodsDtailCs.do?goodsInfoDataBean.goodsCd=%3Cscript%3E", "", 200, {"상품 정보가 없습니다"}},
        {"/cart/cartList.do",
         cookie,
         200,
         {"<input type=\"image\"", "src=\"http://img.127.0.0.1.example/images/renew/button/ordalo_buy.gif\"",
          "판콜에이내복액, 30ml</td><td>4"}},
        {"/cart/cartList.do", "", 200, {"로그인이 필요합니다"}},
        {"/member/join/memCheckForm.do?mallType=2", "", 200, {"회원가입"}},
        {"/mypage/transactionledger/transactionLedgerForm.do?bioYn=Y", "", 200, {"거래원장", "bioYn=Y"}},
        {"/bbs/customer/faqList.do?prvCd=600", "", 200, {"FAQ", "prvCd=600"}},
        {"/ordalo/goodsSpecialList.do?ctgCd=%3Cb%3E", "", 200, {"ctgCd=&lt;b&gt;"}},
        {"/images/renew/button/ordalo_buy.gif", "", 200, {"GIF89a"}},
        {"/no/such/page.do", "", 404, {}},
    };
    for (const PageCase& page : pages) {
        SCOPED_TRACE(page.target);
        const auto answer = mall.get(page.target, page.cookie);
        EXPECT_EQ(answer.status, page.status);
        for (const std::string& piece : page.holds)
            EXPECT_NE(text(answer).find(piece), std::string::npos) << piece;
    }
    // Every page that the top bar and its menus open is there.
    for (const std::string path : {"/cart/cartList.do",
                                   "/service/dlvrIntro.do",
                                   "/service/supplyNotice.do",
                                   "/event/introEvent.do?eventId=partnerinfo",
                                   "/mypage/userwishgoods/userWishGoodsList.do",
                                   "/splservice/sellingPrice/sellingPriceList.do",
                                   "/splservice/pharmHistory/pharmHistoryList.do",
                                   "/search/searchDrug.do",
                                   "/mypage/goodsReturn/goodsReturnList.do",
                                   "/mypage/goodsReturnBio/goodsReturnList.do",
                                   "/mypage/goodsReturnInfo/goodsReturnInfoListFront.do",
                                   "/bbs/customer/popList.do",
                                   "/splservice/hidocNews/hidocNews.do",
                                   "/splservice/ourtownbestgoods/otBestGoods.do",
                                   "/event/introEvent.do?eventId=lumomall1103",
                                   "/bbs/customer/noticeList.do?tabFlag=Ordalo",
                                   "/bbs/customer/noticeList.do?tabFlag=seller",
                                   "/bbs/customer/qaFormNew.do",
                                   "/bbs/customer/proposeOnlyList.do",
                                   "/bbs/customer/newBoardOnlyList.do",
                                   "/bbs/customer/customerJoinList.do",
                                   "/bbs/customer/productSaleList.do",
                                   "/bbs/customer/sangDamAllList.do",
                                   "/bbs/customer/faqList.do?prvCd=100",
                                   "/mypage/tradeOrderList.do",
                                   "/mypage/tradeCancelList.do",
                                   "/mypage/tradeOrderHistList.do",
                                   "/mypage/goodsGpOrderList.do",
                                   "/mypage/orderReBuyList.do",
                                   "/mypage/transactionledger/transactionLedgerForm.do",
                                   "/mypage/eTaxBillList.do",
                                   "/mypage/freeTaxBillList.do",
                                   "/mypage/kmEtaxBillList.do",
                                   "/mypage/reserveAmt/reserveAmtDetailList.do",
                                   "/mypage/mileage/mileageList.do",
                                   "/mypage/coupon/couponList.do",
                                   "/mypage/monoGoodsList.do",
                                   "/mypage/preorder/preOrderList.do",
                                   "/mypage/bbs/customer/sangDamAllList.do",
                                   "/mypage/member/modify.do",
                                   "/ordalo/goodsSpecialList.do?ctgCd=OTC",
                                   "/groupPurchase/goodsGpList.do?ctgCd=YTC",
                                   "/promotion/promotionList.do",
                                   "/promotion/promotionEndList.do"})
        EXPECT_EQ(mall.get(path, cookie).status, 200) << path;

    // The buy button's form places the order: the mall records it and its
    // cart is empty after it; a second press has nothing to order.
    EXPECT_NE(text(mall.post("/order/orderComplete.do", cookie)).find("주문이 완료되었습니다"), std::string::npos);
    // After the order the cart list is empty.
    EXPECT_EQ(mall.post("/cs/cart/cartList.do", cookie).body, "<CART_LIST></CART_LIST>");
    EXPECT_NE(text(mall.post("/order/orderComplete.do", cookie)).find("주문할 상품이 없습니다"), std::string::npos);
    // The order log holds one order, numbered 1, with goods 1000000003 in quantity 4; the second
    // press recorded nothing.
    EXPECT_EQ(mall.get("/test/orders").body, "1\t1000000003:4\n");
}

TEST(StandInMall, StopsOnSigtermWhileHoldingAnAnswer)
{
    MallServer mall(MallServer::Options(catalogueFixture(), {"slow-post"}));
    const std::string cookie = mall.signIn();
    // slow-post holds the answer, so this POST blocks on its own thread while the server is
    // stopped.
    std::thread held([&] { mall.post("/cs/cart/cartList.do", cookie); });
    // Waits until both the sign-in and the held POST are logged, so stop() arrives while the
    // answer is still being held.
    while (mall.requests().size() < 2)
        std::this_thread::yield();
    // stop() reports 0 and the held request then ends, so join returns.
    EXPECT_EQ(mall.stop(), 0);
    held.join();
}

TEST(StandInMall, RefusesToStartOnABadCatalogue)
{
    TempDir dir;
    // A quoted field that never closes makes the catalogue unreadable, so the constructor throws;
    // a missing directory throws too.
    writeFile(dir / "Goods_Info.txt", "Goods_CD,Goods_Master_CD\r\n\"1,501\r\n");
    EXPECT_THROW(MallServer{dir.path()}, std::runtime_error);
    EXPECT_THROW(MallServer{dir / "missing"}, std::runtime_error);
    // An empty directory gives an empty catalogue: sign-in still works and the cart list is empty.
    TempDir empty;
    MallServer mall(empty.path());
    EXPECT_EQ(mall.post("/cs/cart/cartList.do", mall.signIn()).body, "<CART_LIST></CART_LIST>");
}

} // namespace
} // namespace ordalo::test
