#include "GridTest.h"
#include "support/Wait.h"

#include <QElapsedTimer>
#include <QThread>
#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

class RowChangeTest : public GridTest {
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        grid->OnRowChange = [this](TRealDBGrid* sender) {
            EXPECT_EQ(sender, grid);
            reported.push_back(static_cast<int>(cart.FieldByName("USER_CART_SEQ").AsInteger()));
        };
    }

    // Waits past the change delay, so that a report that should not come
    // would have come.
    void restPastTheDelay() { ASSERT_TRUE(ordalo::test::WaitPastTimers(grid->ChangeDelay)); }

    std::vector<int> reported; // the line current at each report
};

} // namespace

TEST_F(RowChangeTest, OpeningWithRowsReportsAtOnceButNotEmptyOrClosed)
{
    cart.Open();
    EXPECT_THAT(reported, ElementsAre(1)); // during the open, not later

    cart.Close();
    cart.SQL.Clear();
    cart.SQL.Add("SELECT * FROM Cart WHERE SELLER_CD = 1");
    cart.Open();
    EXPECT_EQ(grid->model()->rowCount(), 0);

    cart.Close();
    cart.SQL.Clear();
    cart.SQL.Add("SELECT * FROM Cart WHERE SELLER_CD = 9 ORDER BY USER_CART_SEQ");
    cart.Open();
    EXPECT_THAT(reported, ElementsAre(1, 4));
    EXPECT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(grid->currentIndex().row(), 0);

    restPastTheDelay();
    EXPECT_THAT(reported, ElementsAre(1, 4));
}

TEST_F(RowChangeTest, AUsersMoveReportsAfterTheDelay)
{
    EXPECT_EQ(grid->ChangeDelay, 200);
    cart.Open();
    reported.clear();
    clickCell(1, 0);
    QElapsedTimer sinceMove;
    sinceMove.start();
    // The query follows the move at once; the report waits.
    EXPECT_EQ(cart.RecNo(), 2);
    EXPECT_TRUE(reported.empty());
    ASSERT_TRUE(ordalo::test::WaitUntil([&] { return !reported.empty(); }));
    EXPECT_GE(sinceMove.elapsed(), grid->ChangeDelay - 5);
    restPastTheDelay();
    EXPECT_THAT(reported, ElementsAre(2));
}

TEST_F(RowChangeTest, EachMoveRestartsTheWait)
{
    // A long delay, so that the pauses between the moves stay well inside it
    // however slowly the machine runs.
    grid->ChangeDelay = 600;
    cart.Open();
    reported.clear();
    grid->setFocus();
    QElapsedTimer sinceLastMove;
    for (int move = 0; move < 3; ++move) {
        // The pause between two moves is the input here, not a wait: the
        // event loop does not run during it, so the grid's wait cannot run
        // out in it however long a loaded machine makes it.
        if (move > 0)
            QThread::msleep(200);
        QTest::keyClick(grid, Qt::Key_Down);
        sinceLastMove.start();
    }
    EXPECT_EQ(cart.RecNo(), 4);
    ASSERT_TRUE(ordalo::test::WaitUntil([&] { return !reported.empty(); }));
    EXPECT_GE(sinceLastMove.elapsed(), grid->ChangeDelay - 5);
    restPastTheDelay();
    EXPECT_THAT(reported, ElementsAre(4));
}

TEST_F(RowChangeTest, TheProgramsMovesReportNothing)
{
    cart.Open();
    reported.clear();
    cart.Next();
    cart.Last();
    EXPECT_TRUE(cart.Locate("USER_CART_SEQ", TVariant(3)));
    EXPECT_EQ(grid->currentIndex().row(), 2); // the grid shows where the program went
    cart.SetRecNo(2);
    cart.Requery();
    EXPECT_EQ(grid->currentIndex().row(), 0);
    restPastTheDelay();
    EXPECT_TRUE(reported.empty());
}

TEST_F(RowChangeTest, AMoveFollowedByCloseReportsNothing)
{
    cart.Open();
    reported.clear();
    clickCell(3, 0);
    cart.Close();
    restPastTheDelay();
    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(grid->model()->rowCount(), 0);
}

TEST_F(RowChangeTest, AHandlerThatReopensItsOwnDataSetIsSafe)
{
    int calls = 0;
    grid->OnRowChange = [&](TRealDBGrid*) {
        // The handler's own statement on the grid's own query, as a
        // re-read of the same list does.
        if (++calls > 2)
            return;
        cart.Close();
        cart.SQL.Clear();
        cart.SQL.Add("SELECT * FROM Cart WHERE USER_CART_SEQ >= " + std::to_string(calls + 1)
                     + " ORDER BY USER_CART_SEQ");
        cart.Open();
    };
    cart.Open();
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(grid->currentIndex().row(), 0);
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), "파스");

    grid->OnDblClick = [&](TRealDBGrid*) { cart.Requery(); };
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(2, 1));
    EXPECT_EQ(grid->currentIndex().row(), 0);
    grid->OnDblClick = [&](TRealDBGrid*) { cart.Close(); };
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(1, 1));
    EXPECT_EQ(grid->model()->rowCount(), 0);
    restPastTheDelay();
}
