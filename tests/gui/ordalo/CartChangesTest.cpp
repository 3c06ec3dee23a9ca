#include "CartRig.h"
#include "foundation/MD_Const.h"
#include "platform/app/TestBoxes.h"
#include "platform/db/EDatabaseError.h"
#include "platform/db/TADOQuery.h"
#include "platform/http/IdException.h"
#include "platform/widgets/TClickLabel.h"
#include "platform/widgets/TPageControl.h"
#include "platform/widgets/TRealDBGrid.h"
#include "platform/widgets/TwEdit.h"
#include "platform/widgets/TwNumLabel.h"
#include "support/Wait.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace ordalo::test {
namespace {

using Calls = std::vector<std::string>;

const std::string kRegCart = "/cs/cart/regCart.do?goodsCd=";
const std::string kModiCart = "/cs/cart/modiCart.do?goodsCd=";

// The add goes out only when the offer is not sold out, the list is not
// empty, the quantity reads as a whole number other than 0 and a product
// and an offer are chosen; a negative quantity goes to the mall, which
// decides.
TEST(CartChanges, AddSendsNothingUnlessEveryCheckHolds)
{
    struct Case {
        const char* name;
        std::string amount;
        bool soldOut = false;
        bool emptyList = false;
        bool noProduct = false;
        bool noOffer = false;
        std::string sent = ""; // the query of the request, none when empty
    };
    const Case cases[] = {
        {"zero", "0"},
        {"empty", ""},
        {"letters", "abc"},
        {"beyond 64 bits", "99999999999999999999"},
        {"sold out", "2", true},
        {"empty list", "2", false, true},
        {"no product", "2", false, false, true},
        {"no offer", "2", false, false, false, true},
        {"blanks around", " 3 ", false, false, false, false, "1000000001&orderQty=3"},
        {"negative", "-2", false, false, false, false, "1000000001&orderQty=-2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CartRig cart;
        if (c.soldOut)
            cart.rig.exec("UPDATE Goods_Info SET Goods_Status = '01' WHERE Goods_CD = 1000000001");
        cart.chooseOffer("1000000001");
        if (c.emptyList)
            cart.openList(*cart.form.sqlMain, "1 = 0");
        if (c.noProduct)
            cart.window.CurMasterCD().clear();
        if (c.noOffer)
            cart.form.sqlSupPrice->Close();
        cart.form.edAmount->SetText(c.amount);
        TestBoxes boxes;
        cart.form.btSelClick(cart.form.btSel);
        EXPECT_EQ(cart.cartCalls(), c.sent.empty() ? Calls{} : Calls{kRegCart + c.sent});
        if (c.sent.empty()) {
            EXPECT_TRUE(boxes.Shown.empty());
            EXPECT_EQ(cart.form.lbCartInfo->Caption(), "");
        }
    }
}

// A new offer goes into the mall's cart and then, with the mall's line
// number and the product's names, into the local one; the same offer again
// replaces the quantity at the mall and locally, at the offer's new price,
// keeping the line's unit price. The focus goes to the search edit of a
// catalogue page, and stays where it was on the hub-goods page.
TEST(CartChanges, AddPutsTheOfferIntoBothCarts)
{
    CartRig cart;
    TfrmOrdalo& form = cart.form;
    const std::string columns = "USER_CART_SEQ, USE_YN, GOODS_CD, Goods_NM, GOODS_UNIT, LAST_PRICE, ORDER_QTY, "
                                "BUY_PRICE, MAFC_NM, SELLER_CD, SELLER_NM, SELLER_TOTAL, Cart_Chk";
    TestBoxes boxes;

    cart.chooseOffer("1000000001");
    form.edAmount->SetText("2");
    form.btSelClick(form.btSel);
    EXPECT_EQ(cart.cartCalls(), Calls{kRegCart + "1000000001&orderQty=2"});
    EXPECT_EQ(cart.mallCart(), "1000000001:2");
    EXPECT_EQ(cart.localCart(columns), "1:Y:1000000001:타이레놀정 500mg:통:1500:2:3000:한국얀센:71:서울의약:0:0");
    EXPECT_EQ(form.lbCartInfo->Caption(), "장바구니 추가 완료");
    EXPECT_EQ(form.edAmount->Text(), "1");
    EXPECT_EQ(form.sqlCartMain->FieldByName("Seller_CD").AsString(), "71");
    EXPECT_EQ(form.lbcmPrice->Value(), 3000);
    EXPECT_EQ(form.sqlCart->FieldByName("GOODS_CD").AsString(), "1000000001");
    EXPECT_EQ(form.focusWidget(), form.edItem);

    cart.rig.exec("UPDATE Goods_Info SET Last_Price = 1400 WHERE Goods_CD = 1000000001");
    cart.chooseOffer("1000000001");
    form.edAmount->SetText("5");
    form.edAmount->setFocus();
    QTest::keyClick(form.edAmount, Qt::Key_Return);
    EXPECT_EQ(cart.cartCalls().back(), kModiCart + "1000000001&orderQty=5&userCartSeq=1");
    EXPECT_EQ(cart.mallCart(), "1000000001:5");
    EXPECT_EQ(cart.localCart(columns), "1:Y:1000000001:타이레놀정 500mg:통:1500:5:7000:한국얀센:71:서울의약:0:0");
    EXPECT_EQ(form.focusWidget(), form.edItem);

    cart.chooseOffer("1000000002");
    form.pcDrug->setTabVisible(5, true);
    form.pcDrug->SetActivePageIndex(5);
    cart.openList(*form.sqlMono, "Goods_Master_CD = 501");
    form.edAmount->SetText("4");
    form.edAmount->setFocus();
    form.btSelClick(form.btSel);
    EXPECT_EQ(cart.cartCalls().back(), kRegCart + "1000000002&orderQty=4");
    EXPECT_EQ(cart.mallCart(), "1000000001:5|1000000002:4");
    EXPECT_EQ(cart.localCart("USER_CART_SEQ, SELLER_CD, BUY_PRICE"), "1:71:7000|2:72:5200");
    EXPECT_EQ(form.sqlCartMain->FieldByName("Seller_CD").AsString(), "72");
    EXPECT_EQ(form.lbCMCnt->Caption(), "2");
    EXPECT_EQ(form.lbcmPrice->Value(), 12200);
    EXPECT_EQ(form.focusWidget(), form.edAmount);
    EXPECT_TRUE(boxes.Shown.empty());
}

// A refused add shows the mall's message (its "##" lines as lines of the
// box) and stores nothing; a failed POST shows the box with no text and
// raises, and the focus stays.
TEST(CartChanges, RefusedAddStoresNothing)
{
    struct Case {
        const char* name;
        std::string scenario;
        bool inMallCart; // the mall already holds the offer, the client does not know
        std::string message;
        bool raises;
    };
    const Case cases[] = {
        {"refused", "refuse-cart", false, "재고가 부족합니다.|공급업체에 문의하여 주십시오.", false},
        {"already at the mall", "", true, "이미 장바구니에 담긴 상품입니다.|수량을 변경하여 주십시오.", false},
        {"error status", "http-error", false, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CartRig cart;
        TfrmOrdalo& form = cart.form;
        if (c.inMallCart)
            cart.mallAdd("1000000001", 1);
        if (!c.scenario.empty())
            cart.mall.setScenarios({c.scenario});
        cart.chooseOffer("1000000001");
        form.edAmount->SetText("2");
        form.edAmount->setFocus();
        TestBoxes boxes;
        if (c.raises)
            EXPECT_THROW(form.btSelClick(form.btSel), EIdException);
        else
            form.btSelClick(form.btSel);
        ASSERT_EQ(boxes.Shown.size(), 1u);
        EXPECT_EQ(boxes.Shown[0].caption, "주문에러");
        EXPECT_EQ(boxes.Shown[0].text, c.message);
        EXPECT_EQ(boxes.Shown[0].buttons, std::vector<std::string>{"확인"});
        EXPECT_EQ(boxes.Shown[0].icon, 2);
        EXPECT_EQ(form.lbCartInfo->Caption(), "주문에러");
        EXPECT_EQ(cart.localCart(), "");
        EXPECT_EQ(form.edAmount->Text(), "2");
        EXPECT_EQ(form.focusWidget(), c.raises ? static_cast<QWidget*>(form.edAmount) : form.edItem);
    }
}

// Typing a quantity into the cart line grid and writing the line (Enter,
// the "수량수정" button, leaving the grid or moving to another line) sends
// exactly one change; the amount follows only what the mall took, the line
// keeps the typed quantity either way, and the supplier's row of the
// summary takes the new amount while the cart total waits.
TEST(CartChanges, QuantityTypedInTheGridGoesToTheMall)
{
    enum class Write { Enter, Button, Leave, Move };
    struct Case {
        const char* name;
        Write write;
        std::string typed;
        std::string scenario;
        std::string line;     // the edited line: quantity:amount
        std::string mallLine; // the mall's line after it
        std::string refusal;  // the box, none when empty
    };
    const Case cases[] = {
        {"Enter", Write::Enter, "7", "", "7:10500", "1000000001:7", ""},
        {"button", Write::Button, "7", "", "7:10500", "1000000001:7", ""},
        {"leaving the grid", Write::Leave, "7", "", "7:10500", "1000000001:7", ""},
        {"another line", Write::Move, "7", "", "7:10500", "1000000001:7", ""},
        {"refused", Write::Enter, "9", "refuse-cart", "9:4500", "1000000001:3",
         "재고가 부족합니다.|공급업체에 문의하여 주십시오."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CartRig cart;
        TfrmOrdalo& form = cart.form;
        cart.holdThreeLines(3, 1, 1);
        std::string seller = "71";
        cart.window.RefreshCartSummary(seller);
        ASSERT_EQ(form.lbcmPrice->Value(), 6300);
        cart.mall.setScenarios(c.scenario.empty() ? std::vector<std::string>{} : std::vector{c.scenario});
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form, kPatience));

        TRealDBGrid* grid = form.rgSelCart;
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, 4));
        QTest::keyClicks(grid, c.typed.c_str());
        auto* editor = grid->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        TestBoxes boxes;
        switch (c.write) {
        case Write::Enter: QTest::keyClick(editor, Qt::Key_Return); break;
        case Write::Button: QTest::mouseClick(form.btAmountEdit, Qt::LeftButton); break;
        case Write::Leave: form.edAmount->setFocus(); break;
        case Write::Move:
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualRect(grid->model()->index(1, 0)).center());
            break;
        }
        EXPECT_EQ(cart.cartCalls(), Calls{kModiCart + "1000000001&orderQty=" + c.typed + "&userCartSeq=1"});
        EXPECT_EQ(form.sqlCart->State(), TDataSetState::Browse);
        EXPECT_EQ(cart.localCart("ORDER_QTY, BUY_PRICE"), c.line + "|1:500|1:1300");
        EXPECT_EQ(cart.mallCart(), c.mallLine + "|1000000003:1|1000000002:1");
        ASSERT_EQ(boxes.Shown.size(), c.refusal.empty() ? 0u : 1u);
        if (!c.refusal.empty()) {
            EXPECT_EQ(boxes.Shown[0].text, c.refusal);
        }
        const std::string amount = c.line.substr(c.line.find(':') + 1);
        EXPECT_EQ(form.sqlCartMain->FieldByName("Seller_CD").AsString(), "71");
        EXPECT_EQ(form.sqlCartMain->FieldByName("Price_T").AsInteger(), std::stoll(amount) + 500);
        EXPECT_EQ(form.lbcmPrice->Value(), 6300);
    }
}

// A line that cannot be sent is not written: after a failed POST (the box
// with no text, then the error) and for an emptied quantity (no request at
// all) the line stays in editing and the local cart as it was.
TEST(CartChanges, QuantityThatCannotBeSentKeepsTheLineInEditing)
{
    struct Case {
        const char* name;
        std::string scenario;
        bool emptied;
        std::size_t calls;
        std::size_t boxes;
    };
    const Case cases[] = {
        {"error status", "http-error", false, 1, 1},
        {"emptied quantity", "", true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CartRig cart;
        TfrmOrdalo& form = cart.form;
        cart.mallAdd("1000000001", 3);
        cart.reloadCart();
        if (!c.scenario.empty())
            cart.mall.setScenarios({c.scenario});
        TRealDBGrid* grid = form.rgSelCart;
        grid->setCurrentIndex(grid->model()->index(0, 4));
        QTest::keyClicks(grid, "7");
        auto* editor = grid->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        if (c.emptied)
            QTest::keyClick(editor, Qt::Key_Backspace);
        TestBoxes boxes;
        if (c.emptied)
            EXPECT_THROW(form.btAmountEditClick(form.btAmountEdit), EDatabaseError);
        else
            EXPECT_THROW(form.btAmountEditClick(form.btAmountEdit), EIdException);
        EXPECT_EQ(cart.cartCalls().size(), c.calls);
        ASSERT_EQ(boxes.Shown.size(), c.boxes);
        if (c.boxes) {
            EXPECT_EQ(boxes.Shown[0].text, "");
        }
        EXPECT_EQ(form.sqlCart->State(), TDataSetState::Edit);
        EXPECT_EQ(cart.localCart("ORDER_QTY, BUY_PRICE"), "3:4500");
        form.sqlCart->Cancel();
    }
}

} // namespace
} // namespace ordalo::test
