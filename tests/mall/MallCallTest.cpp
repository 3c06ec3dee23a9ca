#include "ordering/MallClient.h"
#include "mall/MallPath.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>

namespace ordalo::test {
namespace {

// A loopback address where nothing listens.
std::string unreachableMall()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
}

TEST(MallPath, QueriesTakeWholeNumbersOnly)
{
    EXPECT_EQ(CartListPath(), "/cs/cart/cartList.do");
    EXPECT_EQ(RegCartPath("1000000001", "-2"), "/cs/cart/regCart.do?goodsCd=1000000001&orderQty=-2");
    EXPECT_EQ(ModiCartPath("1000000001", "3", "17"), "/cs/cart/modiCart.do?goodsCd=1000000001&orderQty=3&userCartSeq=17");
    EXPECT_EQ(DelCartPath("17"), "/cs/cart/delCart.do?userCartSeq=17");
    EXPECT_EQ(GoodsInfoPath("501"), "/cs/goods/goodsInfoCsList.do?goodsMasterCd=501");
    for (const std::string bad : {"", "-", "1.5", " 1", "1 ", "1&orderQty=9", "+1", "1e3", "٣", "0x1", "1\n"}) {
        SCOPED_TRACE(testing::PrintToString(bad));
        EXPECT_EQ(RegCartPath(bad, "1"), std::nullopt);
        EXPECT_EQ(RegCartPath("1", bad), std::nullopt);
        EXPECT_EQ(ModiCartPath("1", "1", bad), std::nullopt);
        EXPECT_EQ(DelCartPath(bad), std::nullopt);
        EXPECT_EQ(GoodsInfoPath(bad), std::nullopt);
    }
}

// The road of every request kind, from before the sign-in to a refused delete.
TEST(MallCall, EachRequestKindAgainstTheStandInMall)
{
    MallServer mall(catalogueFixture());
    MallClient client(mall.url());

    EXPECT_THROW(client.call(CartListPath(), 2, MallCallForm::Unguarded), EIdHTTPProtocolException)
        << "the mall takes no cart call without a signed-in session";
    const std::string cookie = mall.signIn();
    client.addCookie(cookie);

    struct Step {
        std::optional<std::string> path;
        int kind;
        bool result;
        std::function<void(MallClient&)> check;
    };
    const std::vector<Step> steps = {
        {CartListPath(), 2, true, [](MallClient& c) { EXPECT_EQ(c.state.cartColumn("GOODS_CD"), ""); }},
        {RegCartPath("1000000002", "3"), 3, true,
         [](MallClient& c) { EXPECT_EQ(c.state.cartResult.User_Cart_Seq, "1"); }},
        {RegCartPath("1000000004", "1"), 3, false,
         [](MallClient& c) { EXPECT_EQ(c.state.cartResult.Result_Msg, "품절된 상품입니다."); }},
        {RegCartPath("1000000002", "1"), 3, false,
         [](MallClient& c) {
             EXPECT_EQ(c.state.cartResult.Result_Msg, "이미 장바구니에 담긴 상품입니다.|수량을 변경하여 주십시오.");
         }},
        {ModiCartPath("1000000002", "5", "1"), 3, true, [](MallClient&) {}},
        {CartListPath(), 2, true,
         [](MallClient& c) {
             EXPECT_EQ(c.state.cartColumn("USER_CART_SEQ || '/' || ORDER_QTY || '/' || LAST_PRICE || '/' || Goods_NM"),
                       "1/5/1300/타이레놀정 500mg");
         }},
        {GoodsInfoPath("501"), 4, true,
         [](MallClient& c) {
             EXPECT_EQ(c.state.db.value("Select Last_Price || '/' || Goods_Cnt || '/' || Goods_Status From Goods_Info "
                                        "Where Goods_CD = 1000000001"),
                       "1500/100/00");
             EXPECT_EQ(c.state.db.value("Select SPC_Last_Price From Spc_Goods_Info Where Goods_CD = 1000000002"),
                       "1300");
         }},
        {DelCartPath("1"), 3, true, [](MallClient&) {}},
        {DelCartPath("1"), 3, false,
         [](MallClient& c) { EXPECT_EQ(c.state.cartResult.Result_Msg, "장바구니에 없는 상품입니다."); }},
    };
    for (const Step& step : steps) {
        ASSERT_TRUE(step.path);
        SCOPED_TRACE(*step.path);
        std::optional<bool> acted;
        EXPECT_EQ(MallCall(client.target, *step.path, step.kind, MallCallForm::Guarded, [&](bool ok) { acted = ok; }),
                  step.result);
        EXPECT_EQ(acted, step.result);
        EXPECT_EQ(client.xmlMode, step.kind);
        step.check(client);
    }

    const auto logged = mall.requests();
    ASSERT_EQ(logged.size(), 2 + steps.size());
    EXPECT_EQ(logged[0].method, "POST");
    EXPECT_EQ(logged[0].cookie, "") << "no cookie line before the sign-in";
    EXPECT_EQ(logged[1].target, "/cs/loginCkCs.do?userId=pharm01&userPwd=***");
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(logged[2 + i].method, "POST");
        EXPECT_EQ(logged[2 + i].target, *steps[i].path);
        EXPECT_EQ(logged[2 + i].cookie, cookie);
    }
}

// A failed POST in both forms: the guarded one still reads an empty reply
// and lets the caller act, the unguarded one reads nothing; both raise.
TEST(MallCall, FailedPostsInBothForms)
{
    MallServer mall(catalogueFixture());
    const std::string cookie = mall.signIn();
    struct Failure {
        const char* name;
        std::string scenario;
        std::string url;
        long timeLimit;
    };
    const std::vector<Failure> failures = {
        {"error status with an error page holding 0000", "http-error", mall.url(), 30},
        {"no connection", "", unreachableMall(), 30},
        {"no answer within the time limit", "slow-post", mall.url(), 1},
    };
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.name);
        mall.setScenarios(failure.scenario.empty() ? std::vector<std::string>{} : std::vector{failure.scenario});
        for (const MallCallForm form : {MallCallForm::Guarded, MallCallForm::Unguarded}) {
            MallClient client(failure.url);
            client.addCookie(cookie);
            client.http.TimeLimitSeconds = failure.timeLimit;
            client.state.cartResult.Result_Code = "before";
            std::vector<bool> acted;
            EXPECT_THROW(MallCall(client.target, *RegCartPath("1000000001", "1"), 3, form,
                                  [&](bool ok) { acted.push_back(ok); }),
                         EIdException);
            if (form == MallCallForm::Guarded) {
                EXPECT_EQ(acted, std::vector<bool>{false});
                EXPECT_EQ(client.replies, std::vector<std::string>{""});
                EXPECT_EQ(client.xmlMode, 3);
                EXPECT_EQ(client.state.cartResult.Result_Code, "");
                EXPECT_EQ(client.state.cartResult.Result_Msg, "");
            } else {
                EXPECT_TRUE(acted.empty());
                EXPECT_TRUE(client.replies.empty());
                EXPECT_EQ(client.xmlMode, 0);
                EXPECT_EQ(client.state.cartResult.Result_Code, "before");
            }
        }
    }
}

TEST(MallCall, RefusedCartChangeBringsTheMallsLines)
{
    MallServer mall(MallServer::Options(catalogueFixture(), {"refuse-cart"}));
    MallClient client(mall.url());
    client.addCookie(mall.signIn());
    EXPECT_FALSE(client.call(*RegCartPath("1000000001", "1"), 3));
    EXPECT_EQ(client.state.cartResult.Result_Code, "9000");
    EXPECT_EQ(client.state.cartResult.Result_Msg, "재고가 부족합니다.|공급업체에 문의하여 주십시오.");
}

} // namespace
} // namespace ordalo::test
