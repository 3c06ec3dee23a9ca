#include "ordering/MallClient.h"
#include "mall/MallPath.h"

#include <gtest/gtest.h>

namespace ordalo::test {
namespace {

// One case: its adds go into the mall's cart, each with quantity 2, before the client runs.
struct Reload {
    const char* name;
    std::vector<std::string> adds; // goods codes put into the mall's cart first
    std::string scenario;
    bool stopMall = false;
};

// The local Cart is emptied before the mall is asked and refilled from its
// list; when the mall cannot answer it stays empty and the panels are not
// re-read.
TEST(CartListReload, ReplacesTheLocalCartByTheMallsList)
{
    const std::vector<Reload> reloads = {
        {"two lines of two suppliers", {"1000000002", "1000000003"}, ""},
        {"empty cart at the mall", {}, ""},
        {"error status", {"1000000002"}, "http-error"},
        {"mall gone", {"1000000002"}, "", true},
    };
    for (const Reload& reload : reloads) {
        SCOPED_TRACE(reload.name);
        MallServer mall(catalogueFixture());
        const std::string cookie = mall.signIn();
        for (const std::string& goodsCd : reload.adds)
            ASSERT_EQ(mall.post(*RegCartPath(goodsCd, "2"), cookie).status, 200);
        if (!reload.scenario.empty())
            mall.setScenarios({reload.scenario});
        if (reload.stopMall)
            mall.stop();

        MallClient client(mall.url());
        client.addCookie(cookie);
        // This is a local line the mall does not have, and every case expects it to be gone.
        client.state.db.exec(" Insert Into Cart (USER_CART_SEQ, GOODS_CD, SELLER_CD) Values (99, 1000000005, 72) ");
        // A marker seller code: in the empty-cart case the panels are expected to be re-read with
        // this code still in place.
        client.state.cartGoods.Seller_CD = "before";
        auto exec = [&](const std::string& sql) { return client.state.db.exec(sql); };

        if (!reload.scenario.empty() || reload.stopMall) {
            // A failing or stopped mall throws, and xmlMode stays 0.
            EXPECT_THROW(CartListReload(client.target, exec), EIdException);
            EXPECT_EQ(client.state.cartColumn("USER_CART_SEQ"), "");
            EXPECT_TRUE(client.state.refreshedSellers.empty());
            EXPECT_EQ(client.xmlMode, 0);
            continue;
        }
        CartListReload(client.target, exec);
        EXPECT_EQ(client.xmlMode, 2);
        if (reload.adds.empty()) {
            EXPECT_EQ(client.state.cartColumn("USER_CART_SEQ"), "");
            EXPECT_EQ(client.state.refreshedSellers, std::vector<std::string>{"before"});
        } else {
            EXPECT_EQ(client.state.cartColumn("USER_CART_SEQ || ':' || GOODS_CD || ':' || SELLER_CD || ':' || "
                                              "SELLER_NM || ':' || BUY_PRICE || ':' || SELLER_TOTAL"),
                      "1:1000000002:72:부산팜:2600:2600|2:1000000003:71:서울의약:1000:1000");
            EXPECT_EQ(client.state.refreshedSellers, std::vector<std::string>{"71"});
        }
    }
}

} // namespace
} // namespace ordalo::test
