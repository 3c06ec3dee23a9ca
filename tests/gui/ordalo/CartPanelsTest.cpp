#include "CartRig.h"
#include "platform/db/TADOQuery.h"
#include "platform/widgets/TPageControl.h"
#include "platform/widgets/TRealDBGrid.h"
#include "platform/widgets/TwLabel.h"
#include "platform/widgets/TwNumLabel.h"
#include "support/Wait.h"

#include <QHeaderView>
#include <QTest>
#include <gtest/gtest.h>

namespace ordalo::test {
namespace {

// The texts of a grid's columns, cells joined by "/", rows by "|".
std::string shown(TRealDBGrid* grid, std::initializer_list<int> columns)
{
    std::string text;
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        text += row ? "|" : "";
        for (const int column : columns)
            text += (column == *columns.begin() ? "" : "/")
                + grid->model()->index(row, column).data().toString().toStdString();
    }
    return text;
}

// The ticks a grid draws on its row markers: "v" ticked, "-" not.
std::string drawnTicks(TRealDBGrid* grid)
{
    std::string ticks;
    TADOQuery& query = *grid->DataSet();
    for (int row = 0; row < query.RecordCount(); ++row) {
        TADOQuery::TRowPeek peek(query, row);
        TDrawMarkerInfo marker;
        marker.Row = row;
        grid->OnDrawMarker(grid, marker);
        ticks += marker.Value ? "v" : "-";
    }
    return ticks;
}

QPoint middleOf(const QHeaderView* header, int section)
{
    const int across = header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
    return header->orientation() == Qt::Horizontal ? QPoint(across, header->height() / 2)
                                                   : QPoint(header->width() / 2, across);
}

void clickMarker(TRealDBGrid* grid, int row)
{
    QTest::mouseClick(grid->verticalHeader()->viewport(), Qt::LeftButton, {}, middleOf(grid->verticalHeader(), row));
}

void clickTitle(TRealDBGrid* grid, int column)
{
    QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      middleOf(grid->horizontalHeader(), column));
}

// Local cart lines: number, goods, supplier code and name, quantity, amount.
std::string cartLines(std::initializer_list<const char*> values)
{
    std::string sql = "INSERT INTO Cart (USER_CART_SEQ, GOODS_CD, SELLER_CD, SELLER_NM, ORDER_QTY, BUY_PRICE) VALUES ";
    for (const char* row : values)
        sql += std::string(row == *values.begin() ? "" : ", ") + "(" + row + ")";
    return sql;
}

// The summary: a row per supplier name with its total and whether its
// delivery minimum is reached (at the minimum it is; a supplier without a
// minimum can always order), the supplier named or else the first one
// selected and handed back, the count and the cart total below, and the
// supplier's lines with the last one current.
TEST(CartPanels, SummaryTotalsAndOrderPossible)
{
    CartRig cart;
    TfrmOrdalo& form = cart.form;
    cart.rig.exec(cartLines({"1, 1000000001, 71, '서울의약', 1, 20000", "2, 1000000003, 71, '서울의약', 1, 10000",
                             "3, 1000000002, 72, '부산팜', 1, 49999", "4, 1000000004, 73, '한빛약품', 1, 9999",
                             "5, 1000000005, 74, '다온약품', 1, 1", "6, 1000000006, 75, '가람약품', 1, 100",
                             "7, 1000000007, 75, '가람약품2', 1, 200"}));
    struct Case {
        const char* name;
        std::string seller;
        std::string handedBack;
        int currentRow;
        int lines;               // the lines shown
        std::string currentLine; // the last of them
    };
    const Case cases[] = {
        {"none named", "", "75", 0, 2, "7"},
        {"named", "71", "71", 4, 2, "2"},
        {"not in the cart", "99", "99", 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string seller = c.seller;
        cart.window.RefreshCartSummary(seller);
        EXPECT_EQ(seller, c.handedBack);
        EXPECT_EQ(shown(form.rgCart, {0, 1, 2}),
                  "가람약품/100/가능|가람약품2/200/가능|다온약품/1/가능|"
                  "부산팜/49,999/불가|서울의약/30,000/가능|한빛약품/9,999/불가");
        EXPECT_EQ(form.sqlCartMain->RecNo() - 1, c.currentRow);
        EXPECT_EQ(form.lbCMCnt->Caption(), "6");
        EXPECT_EQ(form.lbcmPrice->Value(), 90299);
        EXPECT_EQ(form.rgSelCart->model()->rowCount(), c.lines);
        EXPECT_EQ(form.sqlCart->FieldByName("USER_CART_SEQ").AsString(), c.currentLine);
    }

    SCOPED_TRACE("empty cart");
    cart.rig.exec("DELETE FROM Cart");
    std::string none;
    cart.window.RefreshCartSummary(none);
    EXPECT_EQ(none, "");
    EXPECT_EQ(form.rgCart->model()->rowCount(), 0);
    EXPECT_EQ(form.lbCMCnt->Caption(), "");
    EXPECT_EQ(form.lbcmPrice->Value(), 0);
    EXPECT_EQ(form.rgSelCart->model()->rowCount(), 0);
}

// A click on a row's marker makes that row current and toggles its tick;
// each row's marker shows that row's tick. A supplier without a tick row
// stays unticked. A line's tick outlasts showing another supplier and goes
// with the next cart-list reload.
TEST(CartPanels, MarkerClicksTickTheClickedRow)
{
    CartRig cart;
    TfrmOrdalo& form = cart.form;
    cart.holdThreeLines(1, 2, 3);
    cart.rig.exec(cartLines({"9, 1000000004, 73, '한빛약품', 1, 6000"}));
    std::string seller = "71";
    cart.window.RefreshCartSummary(seller);
    ASSERT_EQ(shown(form.rgCart, {0}), "부산팜|서울의약|한빛약품");

    struct Click {
        int row;
        std::string ticks; // the summary's markers after the click
        std::string stored;
    };
    const Click clicks[] = {
        {0, "v--", "71:0|72:1"},
        {1, "vv-", "71:1|72:1"},
        {2, "vv-", "71:1|72:1"},
        {0, "-v-", "71:1|72:0"},
    };
    for (const Click& click : clicks) {
        SCOPED_TRACE("supplier row " + std::to_string(click.row));
        clickMarker(form.rgCart, click.row);
        EXPECT_EQ(form.sqlCartMain->RecNo() - 1, click.row);
        EXPECT_EQ(drawnTicks(form.rgCart), click.ticks);
        EXPECT_EQ(cart.rig.rows("SELECT Seller_CD, sCheck FROM Seller_Chk ORDER BY Seller_CD"), click.stored);
    }

    SCOPED_TRACE("lines");
    seller = "71";
    cart.window.RefreshCartSummary(seller);
    ASSERT_EQ(shown(form.rgSelCart, {0}), "타이레놀정 500mg|판콜에이내복액, 30ml");
    clickMarker(form.rgSelCart, 1);
    EXPECT_EQ(form.sqlCart->RecNo(), 2);
    EXPECT_EQ(drawnTicks(form.rgSelCart), "-v");
    seller = "72";
    cart.window.RefreshCartSummary(seller);
    EXPECT_EQ(drawnTicks(form.rgSelCart), "-");
    seller = "71";
    cart.window.RefreshCartSummary(seller);
    EXPECT_EQ(drawnTicks(form.rgSelCart), "-v");
    cart.reloadCart();
    EXPECT_EQ(cart.localCart("Cart_Chk"), "0|0|0");
}

// A click on a supplier of the summary shows that supplier's lines, once
// the rows have rested for the grid's delay.
TEST(CartPanels, ClickOnASupplierShowsItsLines)
{
    CartRig cart;
    TfrmOrdalo& form = cart.form;
    cart.holdThreeLines(1, 2, 3);
    std::string seller = "71";
    cart.window.RefreshCartSummary(seller);
    ASSERT_EQ(shown(form.rgCart, {0}), "부산팜|서울의약");
    ASSERT_EQ(form.sqlCart->RecordCount(), 2);

    QTest::mouseClick(form.rgCart->viewport(), Qt::LeftButton, {},
                      form.rgCart->visualRect(form.rgCart->model()->index(0, 0)).center());
    ASSERT_TRUE(WaitUntil([&] { return form.sqlCart->RecordCount() == 1; }));
    EXPECT_EQ(form.sqlCart->FieldByName("GOODS_CD").AsString(), "1000000002");
    EXPECT_EQ(cart.window.CurSellerCD(), "72");
}

// Clicking a title sorts the lines by its column, ascending first, then
// turning at each click; another title clears the mark. Showing a supplier
// drops the order and keeps the marks.
TEST(CartPanels, TitleClicksSortTheLines)
{
    CartRig cart;
    TfrmOrdalo& form = cart.form;
    cart.rig.exec(cartLines({"1, 1000000001, 71, '서울의약', 3, 100", "2, 1000000003, 71, '서울의약', 1, 300",
                             "3, 1000000005, 71, '서울의약', 2, 200"}));
    std::string seller = "71";
    cart.window.RefreshCartSummary(seller);
    struct Click {
        int column;
        std::string order;
        int quantityMark;
        int amountMark;
        std::string quantities;
    };
    const Click clicks[] = {
        {4, "ORDER_QTY", 1, 0, "1|2|3"},
        {4, "ORDER_QTY Desc ", 2, 0, "3|2|1"},
        {4, "ORDER_QTY", 1, 0, "1|2|3"},
        {5, "BUY_PRICE", 0, 1, "3|2|1"},
    };
    for (const Click& click : clicks) {
        SCOPED_TRACE(click.order);
        clickTitle(form.rgSelCart, click.column);
        EXPECT_EQ(cart.window.CartOrder(), click.order);
        EXPECT_EQ(form.rgSelCart->Columns(4).SortMark(), click.quantityMark);
        EXPECT_EQ(form.rgSelCart->Columns(5).SortMark(), click.amountMark);
        EXPECT_EQ(shown(form.rgSelCart, {4}), click.quantities);
    }
    cart.window.RefreshCartSummary(seller);
    EXPECT_EQ(shown(form.rgSelCart, {4}), "3|1|2");
    EXPECT_EQ(form.rgSelCart->Columns(5).SortMark(), 1);
}

// A double click on a cart line shows its product: hub goods on the hub
// tab, other goods on page 1, each chosen in its list when the list holds
// it, and the line's offer made current among the offers.
TEST(CartPanels, DoubleClickJumpsToTheProduct)
{
    struct Case {
        const char* name;
        std::string goodsCd;
        std::string listed; // which product masters the list holds
        int page;
        std::string masterCd; // CurMasterCD afterwards
    };
    const Case cases[] = {
        {"listed on page 1", "1000000002", "1 = 1", 1, "501"},
        {"not listed on page 1", "1000000002", "Goods_Master_CD <> 501", 1, "before"},
        {"hub goods", "1000000003", "Goods_Master_CD = 502", 5, "502"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CartRig cart;
        TfrmOrdalo& form = cart.form;
        cart.mallAdd(c.goodsCd, 1);
        cart.reloadCart();
        cart.chooseOffer(c.goodsCd == "1000000002" ? "1000000001" : c.goodsCd);
        form.pcDrug->SetActivePageIndex(0);
        form.pcDrug->setTabVisible(5, true);
        cart.openList(c.page == 5 ? *form.sqlMono : *form.sqlMain, c.listed);
        cart.window.CurMasterCD() = "before";

        TRealDBGrid* grid = form.rgSelCart;
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 0)).center());
        EXPECT_EQ(form.pcDrug->ActivePageIndex(), c.page);
        EXPECT_EQ(cart.window.CurMasterCD(), c.masterCd);
        if (c.masterCd != "before") {
            EXPECT_EQ((c.page == 5 ? form.sqlMono : form.sqlMain)->FieldByName("Goods_Master_CD").AsString(),
                      c.masterCd);
        }
        EXPECT_EQ(form.sqlSupPrice->FieldByName("Goods_CD").AsString(), c.goodsCd);
    }
}

} // namespace
} // namespace ordalo::test
