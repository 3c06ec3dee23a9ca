#include "mall/MallCall.h"
#include "mall/MallPath.h"
#include "mall/MallReply.h"
#include "support/MallServer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <netinet/in.h>
#include <optional>
#include <sys/socket.h>
#include <unistd.h>

namespace ordalo::test {
namespace {

// A loopback address where nothing listens.
std::string unreachableMall()
{
    // Binding port 0 lets the system pick a free loopback port, getsockname reads it back, and
    // closing the socket leaves nothing listening there, so a connection to the returned URL is
    // refused.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    // ntohs turns the port from network order into a number for the URL.
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
}

// The HTTP client as the main window sets it up.
TIdHTTP mallClient(const std::string& cookie = "")
{
    // The cookie header is added only when a cookie is given, so the anonymous client sends no
    // cookie line, as the request log check later expects.
    TIdHTTP http;
    http.ContentType = "application/x-www-form-urlencoded";
    if (!cookie.empty())
        http.CustomHeaders.push_back("Cookie: " + cookie);
    return http;
}

TEST(MallPath, QueriesTakeWholeNumbersOnly)
{
    EXPECT_EQ(CartListPath(), "/cs/cart/cartList.do");
    // A leading minus is accepted as a whole number, but a lone "-" and a leading "+" are not (see
    // the bad list).
    EXPECT_EQ(RegCartPath("1000000001", "-2"), "/cs/cart/regCart.do?goodsCd=1000000001&orderQty=-2");
    EXPECT_EQ(ModiCartPath("1000000001", "3", "17"),
              "/cs/cart/modiCart.do?goodsCd=1000000001&orderQty=3&userCartSeq=17");
    EXPECT_EQ(DelCartPath("17"), "/cs/cart/delCart.do?userCartSeq=17");
    EXPECT_EQ(GoodsInfoPath("501"), "/cs/goods/goodsInfoCsList.do?goodsMasterCd=501");
    // Each bad value (empty, a sign alone, a decimal, spaces, an appended query, an exponent, a
    // non-ASCII digit, hex, a trailing newline) must be refused in every argument position of
    // every builder.
    for (const std::string bad : {"", "-", "1.5", " 1", "1 ", "1&orderQty=9", "+1", "1e3", "٣", "0x1", "1\n"}) {
        SCOPED_TRACE(testing::PrintToString(bad));
        EXPECT_EQ(RegCartPath(bad, "1"), std::nullopt);
        EXPECT_EQ(RegCartPath("1", bad), std::nullopt);
        EXPECT_EQ(ModiCartPath("1", "1", bad), std::nullopt);
        EXPECT_EQ(DelCartPath(bad), std::nullopt);
        EXPECT_EQ(GoodsInfoPath(bad), std::nullopt);
    }
}

// A goods code read from the local database may carry a point and digits.
TEST(MallPath, DetailPageTakesDecimalNumbersOnly)
{
    // The second argument appends monoGoodsYn=Y, and unlike the cart paths a decimal point is
    // allowed.
    EXPECT_EQ(DetailPagePath("1000000101", false), "/ajax/goodsDtailCs.do?goodsInfoDataBean.goodsCd=1000000101");
    EXPECT_EQ(DetailPagePath("1000001301", true),
              "/ajax/goodsDtailCs.do?goodsInfoDataBean.goodsCd=1000001301&goodsInfoDataBean.monoGoodsYn=Y");
    EXPECT_EQ(DetailPagePath("1000000101.0", false), "/ajax/goodsDtailCs.do?goodsInfoDataBean.goodsCd=1000000101.0");
    for (const std::string bad : {"", "1 Or 1 = 1", "1)", "-", "1&x=1", "1e3", " 1"})
        EXPECT_EQ(DetailPagePath(bad, false), std::nullopt) << bad;
}

// The road of every request kind, from before the sign-in to a refused
// delete: the exchange gives the reply's bytes, the reader of its kind the
// records.
TEST(MallCall, EachRequestKindAgainstTheStandInMall)
{
    MallServer mall(catalogueFixture());
    TIdHTTP anonymous = mallClient();
    // Posting without a session must raise the protocol exception, and this refused POST is the
    // first entry of the request log.
    EXPECT_THROW(MallPost(anonymous, mall.url() + CartListPath(), MallReplyKind::CartList), EIdHTTPProtocolException)
        << "the mall takes no cart call without a signed-in session";
    const std::string cookie = mall.signIn();
    TIdHTTP http = mallClient(cookie);

    // Joins each cart line's fields with "/" and ends each line with "|", so an empty cart gives
    // "".
    auto cartLines = [](const std::string& reply) {
        std::string joined;
        CartListReply lines(reply);
        while (const auto line = lines.next())
            joined += line->User_Cart_Seq + "/" + line->Order_Qty + "/" + line->Last_Price + "/" + line->Goods_NM + "|";
        return joined;
    };
    // Gives "ok " or "refused ", then the cart sequence, a space and the message, so an empty
    // sequence leaves two spaces.
    auto cartResult = [](const std::string& reply) {
        const CartResultReply result = ReadCartResult(reply);
        return std::string(result.accepted ? "ok " : "refused ") + result.result.User_Cart_Seq + " "
            + result.result.Result_Msg;
    };
    auto goodsInfo = [](const std::string& reply) {
        std::string joined;
        GoodsInfoReply items(reply);
        while (const auto item = items.next())
            joined += item->Goods_CD + ":" + item->Goods_Sales_Type + ":" + item->Last_Price + ":" + item->Goods_Cnt
                + ":" + item->Goods_Status + "|";
        return joined;
    };
    struct Step {
        std::optional<std::string> path;
        MallReplyKind kind;
        std::function<std::string(const std::string&)> read;
        std::string records;
    };
    const std::vector<Step> steps = {
        {CartListPath(), MallReplyKind::CartList, cartLines, ""},
        {RegCartPath("1000000002", "3"), MallReplyKind::CartResult, cartResult, "ok 1 장바구니에 담았습니다."},
        {RegCartPath("1000000004", "1"), MallReplyKind::CartResult, cartResult, "refused  품절된 상품입니다."},
        {RegCartPath("1000000002", "1"), MallReplyKind::CartResult, cartResult,
         "refused  이미 장바구니에 담긴 상품입니다.|수량을 변경하여 주십시오."},
        {ModiCartPath("1000000002", "5", "1"), MallReplyKind::CartResult, cartResult, "ok  수량이 변경되었습니다."},
        {CartListPath(), MallReplyKind::CartList, cartLines, "1/5/1300/타이레놀정 500mg|"},
        {GoodsInfoPath("501"), MallReplyKind::GoodsInfo, goodsInfo,
         "1000000001:0:1500:100:00|1000000002:1:1300:40:00|"},
        {DelCartPath("1"), MallReplyKind::CartResult, cartResult, "ok  삭제되었습니다."},
        {DelCartPath("1"), MallReplyKind::CartResult, cartResult, "refused  장바구니에 없는 상품입니다."},
    };
    for (const Step& step : steps) {
        // The builders return an optional, so a path refused by its builder stops the test here.
        ASSERT_TRUE(step.path);
        SCOPED_TRACE(*step.path);
        EXPECT_EQ(step.read(MallPost(http, mall.url() + *step.path, step.kind)), step.records);
    }

    // The log holds the anonymous POST, then the sign-in, then one entry per step: 2 + 9 = 11
    // entries.
    const auto logged = mall.requests();
    ASSERT_EQ(logged.size(), 2 + steps.size());
    EXPECT_EQ(logged[0].method, "POST");
    EXPECT_EQ(logged[0].cookie, "") << "no cookie line before the sign-in";
    // The password shows masked in the logged target.
    EXPECT_EQ(logged[1].target, "/cs/loginCkCs.do?userId=pharm01&userPwd=***");
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(logged[2 + i].method, "POST");
        EXPECT_EQ(logged[2 + i].target, *steps[i].path);
        EXPECT_EQ(logged[2 + i].cookie, cookie);
    }
}

// A POST that fails raises the client's error; an error status carries the
// error page the mall sent, so that a guarded call can still read it.
TEST(MallCall, FailedPostsRaise)
{
    MallServer mall(catalogueFixture());
    const std::string cookie = mall.signIn();
    const std::string path = *RegCartPath("1000000001", "1");
    // Under the http-error scenario the mall answers with an error status, and its page is fetched
    // directly so it can be compared with the exception's message.
    mall.setScenarios({"http-error"});
    const std::string errorPage = mall.post(path, cookie).body;
    ASSERT_NE(errorPage, "");
    struct Failure {
        const char* name;
        std::string scenario;
        std::string url;
        long timeLimit;
        std::optional<std::string> page; // the page of an error status
    };
    // The timeout case uses a one-second limit against the slow-post scenario, while the others
    // allow 30 seconds.
    const std::vector<Failure> failures = {
        {"error status", "http-error", mall.url(), 30, errorPage},
        {"no connection", "", unreachableMall(), 30, std::nullopt},
        {"no answer within the time limit", "slow-post", mall.url(), 1, std::nullopt},
    };
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.name);
        // An empty scenario name clears every scenario, including the http-error set above.
        mall.setScenarios(failure.scenario.empty() ? std::vector<std::string>{} : std::vector{failure.scenario});
        TIdHTTP http = mallClient(cookie);
        http.TimeLimitSeconds = failure.timeLimit;
        try {
            MallPost(http, failure.url + path, MallReplyKind::CartResult);
            ADD_FAILURE() << "no error raised";
        } catch (const EIdHTTPProtocolException& error) {
            EXPECT_EQ(std::optional<std::string>(error.ErrorMessage()), failure.page);
        } catch (const EIdException&) {
            EXPECT_EQ(failure.page, std::nullopt);
        }
    }
}

// Each kind of reply is taken up to its own limit; a byte more fails as a
// POST without exchange, with the limit in its message, and gives nothing.
TEST(MallCall, RepliesOverTheirKindsLimitFail)
{
    const TempDir dir;
    const std::filesystem::path reply = dir / "reply";
    const struct {
        const char* name;
        std::string path;
        MallReplyKind kind;
        std::size_t limit;
    } kinds[] = {
        {"cart list", CartListPath(), MallReplyKind::CartList, kMaxCartListReplyBytes},
        {"cart result", *RegCartPath("1000000001", "1"), MallReplyKind::CartResult, kMaxCartResultReplyBytes},
        {"goods info", *GoodsInfoPath("501"), MallReplyKind::GoodsInfo, kMaxGoodsInfoReplyBytes},
    };
    MallServer::Options options(catalogueFixture());
    for (const auto& kind : kinds)
        options.replies.emplace_back(kind.path.substr(0, kind.path.find('?')), reply);
    MallServer mall(options);
    TIdHTTP http = mallClient(mall.signIn());
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        // The result code element is 31 bytes, so adding limit - 31 spaces makes a reply of
        // exactly limit bytes, which must still be taken.
        const std::string atTheLimit = "<RESULT_CODE>0000</RESULT_CODE>" + std::string(kind.limit - 31, ' ');
        std::ofstream(reply, std::ios::binary | std::ios::trunc) << atTheLimit;
        EXPECT_EQ(MallPost(http, mall.url() + kind.path, kind.kind), atTheLimit);
        // Appending one space makes limit + 1 bytes, which must raise EIdSocketError whose text
        // holds TooLargeReplyError(limit).
        std::ofstream(reply, std::ios::binary | std::ios::app) << ' ';
        try {
            MallPost(http, mall.url() + kind.path, kind.kind);
            ADD_FAILURE() << "a reply over its limit was taken";
        } catch (const EIdSocketError& error) {
            EXPECT_NE(std::string(error.what()).find(TooLargeReplyError(kind.limit)), std::string::npos)
                << error.what();
        }
    }
}

TEST(MallCall, RefusedCartChangeBringsTheMallsLines)
{
    // The refuse-cart scenario makes the mall refuse, and the reply's code and "|"-joined message
    // must come through unchanged.
    MallServer mall(MallServer::Options(catalogueFixture(), {"refuse-cart"}));
    TIdHTTP http = mallClient(mall.signIn());
    const CartResultReply result =
        ReadCartResult(MallPost(http, mall.url() + *RegCartPath("1000000001", "1"), MallReplyKind::CartResult));
    EXPECT_FALSE(result.accepted);
    EXPECT_EQ(result.result.Result_Code, "9000");
    EXPECT_EQ(result.result.Result_Msg, "재고가 부족합니다.|공급업체에 문의하여 주십시오.");
}

} // namespace
} // namespace ordalo::test
