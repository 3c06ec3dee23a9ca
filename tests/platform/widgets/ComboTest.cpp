/*
 * Drives the two combo box widgets through a real popup and real keys, and checks when OnCloseUp
 * fires and what item or text it sees then. The fixture fills a small category table in the local
 * database and binds a query to the data source that the data combo lists from. Each choice opens
 * the popup, waits for its window, sends keys, then waits for the close-up count to grow, because
 * the close-up comes through the event loop rather than inside the key click.
 */
#include "platform/db/LocalDbTest.h"
#include "platform/widgets/TwCombo.h"
#include "platform/widgets/TwDataCombo.h"
#include "support/Wait.h"

#include <QAbstractItemView>
#include <QTest>
#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

// Opens the drop-down list of a combo box and closes it with a key, as the
// user does; the close-up comes from the event loop.
void chooseWithKeys(QComboBox& combo, std::initializer_list<Qt::Key> keys)
{
    combo.showPopup();
    // Keys are sent only once the popup window is exposed, so that they reach a list that is
    // already shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(combo.view()->window(), ordalo::test::kPatience));
    for (Qt::Key key : keys)
        QTest::keyClick(combo.view(), key);
}

class ComboTest : public LocalDbTest {
protected:
    void SetUp() override
    {
        LocalDbTest::SetUp();
        exec(
            "INSERT INTO CTG_Disp (CTG_CD, CTG_NM) VALUES ('HTC01', '비타민'), ('HTC02', '홍삼'), ('XTC01', '혈압계')");
        categories.SetConnection(&connection);
        // The UNION puts the fixed first row ahead of the categories whose code starts with HTC,
        // sorted by code, so the list holds three items: that row, HTC01 and HTC02; XTC01 is left
        // out.
        categories.SQL.Add(
            "SELECT '전체상품' AS CTG_NM, '' AS CTG_CD UNION ALL"
            " SELECT * FROM (SELECT CTG_NM, CTG_CD FROM CTG_Disp WHERE substr(CTG_CD, 1, 3) = 'HTC' ORDER BY CTG_CD)");
        dsCTG.SetDataSet(&categories);
    }

    TADOQuery categories{"sqlCTG"};
    TDataSource dsCTG;
};

} // namespace

TEST_F(ComboTest, AFixedComboClosesUpEveryTimeItsListCloses)
{
    TwCombo cmbPrice;
    cmbPrice.AddItem("전체가격");
    cmbPrice.AddItem("특가");
    // With two arguments the listed value differs from the caption, and Values() reports the
    // second argument, as the next line checks.
    cmbPrice.AddItem("전체상품", "전체");
    EXPECT_THAT(cmbPrice.Values(), ElementsAre("전체가격", "특가", "전체"));
    std::vector<int> closeUps; // the item index at each close-up
    cmbPrice.OnCloseUp = [&](TwCombo* sender) { closeUps.push_back(sender->ItemIndex()); };
    cmbPrice.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&cmbPrice, ordalo::test::kPatience));

    // Down moves from index 0 to index 1 and Return keeps it, so the first close-up records 1.
    chooseWithKeys(cmbPrice, {Qt::Key_Down, Qt::Key_Return});
    ASSERT_TRUE(ordalo::test::WaitUntil([&] { return closeUps.size() == 1; }));
    // Escape drops the highlighted index 2, so the index stays 1.
    chooseWithKeys(cmbPrice, {Qt::Key_Down, Qt::Key_Escape}); // closed without a choice
    ASSERT_TRUE(ordalo::test::WaitUntil([&] { return closeUps.size() == 2; }));
    chooseWithKeys(cmbPrice, {Qt::Key_Return}); // the same item again
    ASSERT_TRUE(ordalo::test::WaitUntil([&] { return closeUps.size() == 3; }));
    // Closing the popup from code also counts as a close-up, the fourth.
    cmbPrice.showPopup();
    cmbPrice.hidePopup();
    ASSERT_TRUE(ordalo::test::WaitUntil([&] { return closeUps.size() == 4; }));
    // Posted events are flushed before the list is checked, so any close-up still queued would be
    // counted.
    ASSERT_TRUE(ordalo::test::WaitForPostedEvents());
    EXPECT_THAT(closeUps, ElementsAre(1, 1, 1, 1));
    EXPECT_EQ(cmbPrice.Text(), "특가");

    // Setting the item from code is no close-up.
    cmbPrice.SetItemIndex(0);
    ASSERT_TRUE(ordalo::test::WaitForPostedEvents());
    EXPECT_EQ(closeUps.size(), 4u);
}

TEST_F(ComboTest, ADataComboChoosesTheRowOfItsQueryAndShowsAFreeText)
{
    TwDataCombo cmbItem1;
    cmbItem1.SetListSource(&dsCTG);
    cmbItem1.SetListField("CTG_NM");
    EXPECT_EQ(cmbItem1.count(), 0); // closed query: nothing to list
    categories.Open();
    // Opening the query fills the list from its rows, so item 2 is the last HTC row.
    ASSERT_EQ(cmbItem1.count(), 3);
    EXPECT_EQ(cmbItem1.itemText(2), "홍삼");

    cmbItem1.SetText("전체상품");
    EXPECT_EQ(cmbItem1.Text(), "전체상품");
    std::vector<std::string> closeUps;
    cmbItem1.OnCloseUp = [&](TwDataCombo* sender) {
        // The handler reads the query's current row, so each entry shows whether the choice also
        // moved the data set.
        closeUps.push_back(sender->Text() + "/" + categories.FieldByName("CTG_CD").AsString());
    };
    cmbItem1.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&cmbItem1, ordalo::test::kPatience));

    // From item 0, two Downs reach item 2, the third row of the query, so RecNo becomes 3 and the
    // handler sees HTC02.
    chooseWithKeys(cmbItem1, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return});
    ASSERT_TRUE(ordalo::test::WaitUntil([&] { return closeUps.size() == 1; }));
    EXPECT_EQ(categories.RecNo(), 3);
    // Up and then Escape drop the move, so the second close-up sees the same text and row as the
    // first.
    chooseWithKeys(cmbItem1, {Qt::Key_Up, Qt::Key_Escape});
    ASSERT_TRUE(ordalo::test::WaitUntil([&] { return closeUps.size() == 2; }));
    EXPECT_THAT(closeUps, ElementsAre("홍삼/HTC02", "홍삼/HTC02"));

    // The text is the program's to set; the list follows its query.
    cmbItem1.SetText("");
    // Closing the query empties the list, and reopening it fills the list again with the current
    // index on the first row.
    categories.Close();
    EXPECT_EQ(cmbItem1.count(), 0);
    EXPECT_EQ(cmbItem1.Text(), "");
    categories.Open();
    EXPECT_EQ(cmbItem1.count(), 3);
    EXPECT_EQ(cmbItem1.currentIndex(), 0);
}
