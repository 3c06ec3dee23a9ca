#include "ScriptedMall.h"
#include "mall/MallCall.h"
#include "platform/app/TestBoxes.h"
#include "platform/http/IdException.h"
#include "platform/widgets/TRealDBGrid.h"
#include "platform/widgets/TwLabel.h"
#include "platform/widgets/TwNumLabel.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ordalo::test {
namespace {

// What the cart panels show: the count and the total below the summary, the
// summary's rows and the shown supplier's lines.
std::string panels(TfrmOrdalo& form)
{
    return form.lbCMCnt->Caption() + " " + std::to_string(form.lbcmPrice->Value()) + " "
        + std::to_string(form.rgCart->model()->rowCount()) + " " + std::to_string(form.rgSelCart->model()->rowCount());
}

// A press of the refresh button replaces the local cart only by a list the
// mall has sent. When the call fails (the mall stopped, an error status, a
// reply over the cart list's size limit) the error dialog tells why, and the
// local cart and the cart panels stay as they were; a list that comes, also
// one at the size limit or an empty one, replaces them.
TEST(CartReload, OnlyAListThatComesReplacesTheLocalCart)
{
    const std::string before = CartListLine("1", "1000000001", "2") + CartListLine("2", "1000000002", "3");
    const std::string kept = "1:1000000001:2|2:1000000002:3";
    const std::string after = CartListLine("3", "1000000002", "5");
    const std::string atTheLimit = after + std::string(kMaxCartListReplyBytes - after.size(), ' ');
    struct Case {
        const char* name;
        std::function<void(ScriptedMall&)> act;
        std::string error; // what the error dialog says, in part; empty: no error
        std::string cart;  // USER_CART_SEQ:GOODS_CD:ORDER_QTY of each line afterwards
    };
    const std::vector<Case> cases = {
        {"the mall stopped", [](ScriptedMall& m) { m.mall.stop(); }, kNoExchangeError, kept},
        {"an error status",
         [&](ScriptedMall& m) {
             m.writeCartList(after);
             m.mall.setScenarios({"http-error"});
         },
         HttpStatusError(500), kept},
        {"a reply over the limit", [&](ScriptedMall& m) { m.writeCartList(atTheLimit + " "); },
         TooLargeReplyError(kMaxCartListReplyBytes), kept},
        {"a reply at the limit", [&](ScriptedMall& m) { m.writeCartList(atTheLimit); }, "", "3:1000000002:5"},
        {"an empty cart", [](ScriptedMall& m) { m.writeCartList(""); }, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedMall m;
        m.reloadCart(before);
        ASSERT_EQ(m.rig.rows("SELECT USER_CART_SEQ, GOODS_CD, ORDER_QTY FROM Cart ORDER BY USER_CART_SEQ"), kept);
        const std::string shown = panels(m.form);
        TestBoxes boxes;
        c.act(m);

        QTest::mouseClick(m.form.btReFresh, Qt::LeftButton);
        EXPECT_EQ(m.rig.rows("SELECT USER_CART_SEQ, GOODS_CD, ORDER_QTY FROM Cart ORDER BY USER_CART_SEQ"), c.cart);
        if (!c.error.empty()) {
            ASSERT_EQ(boxes.Shown.size(), 1u);
            EXPECT_EQ(boxes.Shown[0].kind, ShownBox::Kind::ErrorDialog);
            EXPECT_NE(boxes.Shown[0].text.find(c.error), std::string::npos) << boxes.Shown[0].text;
            EXPECT_EQ(panels(m.form), shown);
        } else {
            EXPECT_TRUE(boxes.Shown.empty());
            EXPECT_NE(panels(m.form), shown);
        }
    }
}

} // namespace
} // namespace ordalo::test
