/*
 * Edits the quantity column of the cart grid with keys and clicks, and checks when and how often
 * the line is written. BeforePost counts every write and sets the amount to quantity times last
 * price, and the grid's key and exit handlers post the query only while it is in Edit state.
 * lines() reads quantity and amount back from the table, so the tests see what reached the
 * database rather than what the grid shows.
 */
#include "GridTest.h"
#include "support/Wait.h"

#include <QApplication>
#include <QLineEdit>
#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

// The cart line grid: the quantity is the one column that can be edited,
// Enter in it or leaving the grid writes the line, and the line's amount
// follows the quantity before it is written.
class GridEditTest : public GridTest {
protected:
    void SetUp() override
    {
        // ORDER_QTY is declared as an integer field before the base setup and before the query
        // opens; the test with letters relies on it being a whole-number field.
        cart.AddField("ORDER_QTY", TFieldType::Integer);
        GridTest::SetUp();
        grid->SetAllowEditing(true);
        grid->Columns(0).SetReadOnly(true);
        grid->Columns(2).SetReadOnly(true);
        cart.BeforePost = [this](TADOQuery& dataSet) {
            ++posts;
            dataSet.FieldByName("BUY_PRICE")
                .SetAsInteger(dataSet.FieldByName("ORDER_QTY").AsInteger()
                              * dataSet.FieldByName("LAST_PRICE").AsInteger());
        };
        const auto postWhileEditing = [this] {
            // Posting only in Edit state keeps an Enter or a leave without a change from writing
            // anything.
            if (cart.State() == TDataSetState::Edit)
                cart.Post();
        };
        grid->OnKeyDown = [this, postWhileEditing](TRealDBGrid* sender, int& key, Qt::KeyboardModifiers) {
            // Index 1 is the quantity column; Enter in any other column posts nothing.
            if (key == 13 && sender->SelectedIndex() == 1)
                postWhileEditing();
        };
        grid->OnExit = [postWhileEditing](TRealDBGrid*) { postWhileEditing(); };
        cart.Open();
        // The grid starts with the focus, so a later move away from it raises OnExit.
        grid->setFocus();
    }

    // Types into the quantity cell of a row, as the user does.
    void typeQuantity(int row, const char* text)
    {
        grid->setCurrentIndex(grid->model()->index(row, 1));
        // Typing on the current cell opens its editor holding the typed text, as the first test
        // checks.
        QTest::keyClicks(grid, text);
    }

    // Null when the focused widget is not a line edit, as when no editor is open.
    QLineEdit* editor() const { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }

    std::vector<std::string> lines()
    {
        // SQLite's || joins quantity and amount as text, giving for example 2/1000.
        return column("SELECT ORDER_QTY || '/' || BUY_PRICE AS q FROM Cart ORDER BY USER_CART_SEQ", "q");
    }

    int posts = 0;
};

} // namespace

TEST_F(GridEditTest, EnterInTheQuantityWritesTheLine)
{
    typeQuantity(0, "7");
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->text(), "7");
    EXPECT_EQ(cart.State(), TDataSetState::Edit);
    QTest::keyClick(editor(), Qt::Key_Return);
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(cart.State(), TDataSetState::Browse);
    EXPECT_THAT(lines(), ElementsAre("7/3500", "1/300", "3/3000", "5/1000", "1/700"));
    EXPECT_EQ(grid->model()->index(0, 2).data().toString(), "3,500");
}

TEST_F(GridEditTest, MovingToAnotherLineWritesTheEditedOne)
{
    typeQuantity(1, "5");
    clickCell(3, 0);
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(cart.RecNo(), 4);
    EXPECT_THAT(lines(), ElementsAre("2/1000", "5/1500", "3/3000", "5/1000", "1/700"));
}

TEST_F(GridEditTest, LeavingTheGridWritesTheLineOnce)
{
    typeQuantity(2, "4");
    // Moving the focus to the button leaves the grid: 4 times 1000 gives 4000.
    button->setFocus();
    EXPECT_EQ(posts, 1);
    EXPECT_THAT(lines(), ElementsAre("2/1000", "1/300", "4/4000", "5/1000", "1/700"));
}

TEST_F(GridEditTest, AnotherWindowTakingTheFocusIsNoLeaving)
{
    typeQuantity(2, "4");
    // A message box shown meanwhile (the mall's refusal) takes the focus.
    QWidget box;
    auto* answer = new QLineEdit(&box);
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box, ordalo::test::kPatience));
    answer->setFocus();
    // The focus in another window leaves the line in Edit with nothing posted.
    EXPECT_EQ(posts, 0);
    EXPECT_EQ(cart.State(), TDataSetState::Edit);
    box.close();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, ordalo::test::kPatience));
    // Only the later move to the button posts, and only once.
    button->setFocus();
    EXPECT_EQ(posts, 1);
    EXPECT_THAT(lines(), ElementsAre("2/1000", "1/300", "4/4000", "5/1000", "1/700"));
}

TEST_F(GridEditTest, EscOrUntouchedTextWritesNothing)
{
    typeQuantity(2, "9");
    // Escape drops the edit, so the quantity stays 3.
    QTest::keyClick(editor(), Qt::Key_Escape);
    EXPECT_EQ(cart.State(), TDataSetState::Browse);
    EXPECT_EQ(cart.FieldByName("ORDER_QTY").AsInteger(), 3);

    // An editor opened and closed with the text as it was posts nothing,
    // and letters never reach a whole-number field.
    QTest::keyClick(grid, Qt::Key_F2);
    ASSERT_NE(editor(), nullptr);
    QTest::keyClicks(editor(), "x");
    EXPECT_EQ(editor()->text(), "3");
    QTest::keyClick(editor(), Qt::Key_Return);
    // Return, a move and a leave post nothing, since the text was not changed.
    clickCell(4, 0);
    button->setFocus();
    EXPECT_EQ(posts, 0);
    EXPECT_EQ(cart.State(), TDataSetState::Browse);
    EXPECT_THAT(lines(), ElementsAre("2/1000", "1/300", "3/3000", "5/1000", "1/700"));
}

TEST_F(GridEditTest, OnlyTheEditableColumnTakesTyping)
{
    grid->setCurrentIndex(grid->model()->index(0, 0));
    // The name column is read-only, so typing 9 there starts no edit.
    QTest::keyClicks(grid, "9");
    EXPECT_EQ(cart.State(), TDataSetState::Browse);
    EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, 2)) & Qt::ItemIsEditable);
    EXPECT_TRUE(grid->model()->flags(grid->model()->index(0, 1)) & Qt::ItemIsEditable);
}
