#include "CartRig.h"
#include "foundation/MD_Const.h"
#include "ordering/CartDeleteQuestions.h"
#include "platform/app/TestBoxes.h"
#include "platform/db/TADOQuery.h"
#include "platform/http/IdException.h"
#include "platform/widgets/TwLabel.h"

#include <QPushButton>
#include <gtest/gtest.h>

#include <sstream>

namespace ordalo::test {
namespace {

using Texts = std::vector<std::string>;

const Texts kRefused = {"장바구니에 없는 상품입니다."};
// The mall's cart: all three lines, or the lines of supplier 71.
const std::string kAll = "1000000001:1|1000000003:2|1000000002:3";
const std::string kOf71 = "1000000001:1|1000000003:2";

// The mall's cart and the local one: lines 1 and 2 of supplier 71, line 3
// of supplier 72, and with `unknownLine` a local line 9 of supplier 71 that
// the mall does not hold (it refuses to delete it); the ticked lines and
// suppliers; the supplier shown.
void fillCart(CartRig& cart, const std::string& tickedLines, const std::string& tickedSellers, bool unknownLine,
              std::string shown)
{
    cart.holdThreeLines(1, 2, 3);
    if (unknownLine)
        cart.rig.exec("INSERT INTO Cart (USER_CART_SEQ, GOODS_CD, SELLER_CD, SELLER_NM, ORDER_QTY, BUY_PRICE) "
                      "VALUES (9, 1000000004, 71, '서울의약', 1, 6000)");
    cart.rig.exec("UPDATE Cart SET Cart_Chk = 1 WHERE USER_CART_SEQ IN (" + tickedLines + ")");
    cart.rig.exec("UPDATE Seller_Chk SET sCheck = 1 WHERE Seller_CD IN (" + tickedSellers + ")");
    cart.window.RefreshCartSummary(shown);
}

// The delete requests of the line numbers, in their order ("1 3 9").
Texts deletes(const std::string& lines)
{
    Texts calls;
    std::istringstream numbers(lines);
    for (std::string line; numbers >> line;)
        calls.push_back("/cs/cart/delCart.do?userCartSeq=" + line);
    return calls;
}

void expectQuestion(const TestBoxes& boxes, const std::string& question)
{
    ASSERT_FALSE(boxes.Shown.empty());
    EXPECT_EQ(boxes.Shown[0].caption, "삭제확인");
    EXPECT_EQ(boxes.Shown[0].text, question);
    EXPECT_EQ(boxes.Shown[0].buttons, (Texts{"예", "아니요"}));
    EXPECT_EQ(boxes.Shown[0].icon, 1);
}

// The refusals shown after the question.
Texts refusals(const TestBoxes& boxes)
{
    Texts texts;
    for (std::size_t i = 1; i < boxes.Shown.size(); ++i) {
        EXPECT_EQ(boxes.Shown[i].caption, "주문에러");
        texts.push_back(boxes.Shown[i].text);
    }
    return texts;
}

// "품목삭제" deletes the ticked lines of every supplier when the shown
// supplier has a ticked line, else the current line; one delete per line
// at the mall, and locally each line the mall took. Only "예" deletes.
TEST(CartDeletes, LineDeleteAsksThenDeletesLineByLine)
{
    const std::string currentLine = CartLineDeleteQuestion("타이레놀정 500mg", "통");
    struct Case {
        const char* name;
        std::string tickedLines;
        bool unknownLine;
        std::string shown;
        int answer;
        std::string question; // none when empty
        Texts calls;
        Texts refusals;
        std::string mallCart;
        std::string localCart; // line numbers
        std::string suppliers; // the count under the summary
    };
    const Case cases[] = {
        {"no line shown", "0", false, "73", 1, "", {}, {}, kAll, "1|2|3", "2"},
        {"current line, 아니요", "0", false, "72", 2, currentLine, {}, {}, kAll, "1|2|3", "2"},
        {"current line, no answer", "0", false, "72", 0, currentLine, {}, {}, kAll, "1|2|3", "2"},
        {"current line, 예", "0", false, "72", 1, currentLine, deletes("3"), {}, kOf71, "1|2", "1"},
        {"ticks elsewhere", "1", false, "72", 1, currentLine, deletes("3"), {}, kOf71, "1|2", "1"},
        {"ticked, 아니요", "1, 3, 9", true, "72", 2, kTickedLinesDeleteQuestion, {}, {}, kAll, "1|2|3|9", "2"},
        {"ticked, one refused", "1, 3, 9", true, "72", 1, kTickedLinesDeleteQuestion, deletes("1 3 9"), kRefused,
         "1000000003:2", "2|9", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CartRig cart;
        fillCart(cart, c.tickedLines, "0", c.unknownLine, c.shown);
        TestBoxes boxes{c.answer};
        cart.form.btItemDelClick(cart.form.btItemDel);
        if (c.question.empty()) {
            EXPECT_TRUE(boxes.Shown.empty());
        } else {
            expectQuestion(boxes, c.question);
        }
        EXPECT_EQ(cart.cartCalls(), c.calls);
        EXPECT_EQ(refusals(boxes), c.refusals);
        EXPECT_EQ(cart.mallCart(), c.mallCart);
        EXPECT_EQ(cart.localCart("USER_CART_SEQ"), c.localCart);
        EXPECT_EQ(cart.form.lbCMCnt->Caption(), c.suppliers);
    }
}

// "삭제" deletes the carts of the ticked suppliers, else of the current
// one: one delete per line at the mall, then every local line of those
// suppliers, also one the mall refused. Only "예" deletes.
TEST(CartDeletes, SupplierDeleteTakesEveryLineOfTheSuppliers)
{
    const std::string currentSeller = SellerCartDeleteQuestion("서울의약");
    struct Case {
        const char* name;
        std::string tickedSellers;
        int answer;
        std::string question;
        Texts calls;
        Texts refusals;
        std::string mallCart;
        std::string localCart;
        std::string handedBack; // the supplier the summary hands back
        std::string current;    // the summary's current supplier
    };
    const Case cases[] = {
        {"current, 예", "0", 1, currentSeller, deletes("1 2 9"), kRefused, "1000000002:3", "3", "72", "72"},
        {"current, 아니요", "0", 2, currentSeller, {}, {}, kAll, "1|2|3|9", "", "71"},
        {"current, no answer", "0", 0, currentSeller, {}, {}, kAll, "1|2|3|9", "", "71"},
        {"ticked, not shown", "72", 1, kTickedSellersDeleteQuestion, deletes("3"), {}, kOf71, "1|2|9", "71", "71"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CartRig cart;
        fillCart(cart, "0", c.tickedSellers, true, "71");
        CartGoods.Seller_CD.clear();
        TestBoxes boxes{c.answer};
        cart.form.btDelClick(cart.form.btDel);
        expectQuestion(boxes, c.question);
        EXPECT_EQ(cart.cartCalls(), c.calls);
        EXPECT_EQ(refusals(boxes), c.refusals);
        EXPECT_EQ(cart.mallCart(), c.mallCart);
        EXPECT_EQ(cart.localCart("USER_CART_SEQ"), c.localCart);
        EXPECT_EQ(CartGoods.Seller_CD, c.handedBack);
        EXPECT_EQ(cart.form.sqlCartMain->FieldByName("Seller_CD").AsString(), c.current);
    }

    SCOPED_TRACE("empty summary");
    CartRig cart;
    std::string none;
    cart.window.RefreshCartSummary(none);
    TestBoxes boxes;
    cart.form.btDelClick(cart.form.btDel);
    EXPECT_TRUE(boxes.Shown.empty());
}

// A POST that fails ends the deletes at the first line: the box with no
// text, then the error; nothing more is sent and nothing deleted locally.
TEST(CartDeletes, FailedPostEndsTheDeletes)
{
    struct Case {
        const char* name;
        void (TfrmOrdalo::*handler)(QObject*);
    };
    const Case cases[] = {
        {"ticked lines", &TfrmOrdalo::btItemDelClick},
        {"current supplier", &TfrmOrdalo::btDelClick},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CartRig cart;
        fillCart(cart, "1, 2", "0", false, "71");
        cart.mall.setScenarios({"http-error"});
        TestBoxes boxes{1};
        EXPECT_THROW((cart.form.*c.handler)(nullptr), EIdException);
        EXPECT_EQ(cart.cartCalls(), deletes("1"));
        EXPECT_EQ(refusals(boxes), Texts{""});
        EXPECT_EQ(cart.localCart("USER_CART_SEQ"), "1|2|3");
    }
}

} // namespace
} // namespace ordalo::test
