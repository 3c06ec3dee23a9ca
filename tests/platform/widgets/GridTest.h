/*
 * Fixture shared by the grid tests. It fills the Cart table with five lines and binds a
 * TRealDBGrid with name, quantity and amount columns, through a data source, to a query over them;
 * the query is left closed so that each test opens it after setting its handlers. The grid and a
 * button sit in a shown window, so focus moves, clicks and paints run as in the program, and the
 * button gives the focus somewhere to go when a test leaves the grid.
 */
#pragma once

#include "platform/db/LocalDbTest.h"
#include "platform/widgets/TRealDBGrid.h"
#include "support/Wait.h"

#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

// A real grid in a real window (offscreen) on the cart lines of a fresh
// local database: five lines, numbers 1 to 5.
class GridTest : public LocalDbTest {
protected:
    void SetUp() override
    {
        LocalDbTest::SetUp();
        exec("INSERT INTO Cart (USER_CART_SEQ, Goods_NM, LAST_PRICE, ORDER_QTY, BUY_PRICE, SELLER_CD)"
             " VALUES (1, '감기약', 500, 2, 1000, 7), (2, '소화제', 300, 1, 300, 7), (3, '파스', 1000, 3, 3000, 7),"
             "        (4, '밴드', 200, 5, 1000, 9), (5, '연고', 700, 1, 700, 9)");
        cart.SetConnection(&connection);
        cart.SQL.Add("SELECT * FROM Cart ORDER BY USER_CART_SEQ");
        dsCart.SetDataSet(&cart);
        grid->SetDataSource(&dsCart);
        grid->AddColumn("상품명", "Goods_NM", 120);
        grid->AddColumn("수량", "ORDER_QTY", 60).SetAlignment(Qt::AlignRight);
        grid->AddColumn("금액", "BUY_PRICE", 80).SetDisplayFormat("#,##0");
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(grid);
        layout->addWidget(button);
        window.resize(400, 300);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, ordalo::test::kPatience));
    }

    // The centre of a cell of the grid's viewport.
    QPoint cellCentre(int row, int column) const
    {
        // Cell rectangles are in viewport coordinates, which is where clicks are sent.
        return grid->visualRect(grid->model()->index(row, column)).center();
    }

    void clickCell(int row, int column)
    {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(row, column));
    }

    TADOQuery cart{"sqlCart"};
    TDataSource dsCart;
    QWidget window;
    // The grid and the button have window as their parent, which deletes them.
    TRealDBGrid* grid = new TRealDBGrid(&window);
    QPushButton* button = new QPushButton("수량수정", &window);
};
