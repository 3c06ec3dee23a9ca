/*
 * Checks how a TADOQuery edits a loaded row and writes it back: Edit, setting fields, Post,
 * Cancel, and the posts that moving, Locate and Requery set off. Each test starts from three
 * seeded Cart lines: 11 and 12, equal in every column except number and goods code, and 13, which
 * differs. quantities() reads them back as quantity/price, so each test can see what reached the
 * table. Posting runs BeforePost, writes only the edited row, then runs AfterPost; a failed post
 * leaves the row in editing and the table unchanged. Further cases cover rows the post cannot
 * single out and which values each field accepts.
 */
#include "LocalDbTest.h"
#include "platform/db/EDatabaseError.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

class EditTest : public LocalDbTest {
protected:
    // cart is bound to the connection, and ORDER_QTY is declared as an integer field, before any
    // test opens it.
    void SetUp() override
    {
        LocalDbTest::SetUp();
        seed();
        cart.SetConnection(&connection);
        cart.AddField("ORDER_QTY", TFieldType::Integer);
    }

    // The looped test calls this again, so each of its cases starts from the same three lines.
    void seed()
    {
        // Lines 11 and 12 agree in every column but their number and goods code.
        exec("DELETE FROM Cart");
        exec("INSERT INTO Cart (USER_CART_SEQ, GOODS_CD, Goods_NM, LAST_PRICE, ORDER_QTY, BUY_PRICE, SELLER_CD)"
             " VALUES (11, 1000000001, '감기약', 500, 2, 1000, 7),"
             "        (12, 1000000002, '감기약', 500, 2, 1000, 7),"
             "        (13, 1000000003, '소화제', 300, 1, 300, 9)");
    }

    std::vector<std::string> quantities()
    {
        return column("SELECT ORDER_QTY || '/' || BUY_PRICE AS q FROM Cart ORDER BY USER_CART_SEQ", "q");
    }

    TADOQuery cart{"sqlCart"};
};

} // namespace

TEST_F(EditTest, PostRunsBeforeAndAfterPostAndWritesTheEditedRowOnly)
{
    std::vector<std::string> seen;
    cart.BeforePost = [&](TADOQuery& dataSet) {
        seen.push_back("before " + quantities()[1]);
        // What the handler sets goes into the row being written.
        dataSet.FieldByName("BUY_PRICE")
            .SetAsInteger(dataSet.FieldByName("ORDER_QTY").AsInteger() * dataSet.FieldByName("LAST_PRICE").AsInteger());
    };
    // AfterPost runs once the write is done and sees 7/3500, where 3500 is 7 times the LAST_PRICE
    // of 500, as BeforePost set it.
    cart.AfterPost = [&](TADOQuery&) { seen.push_back("after " + quantities()[1]); };
    open(cart, "SELECT * FROM Cart WHERE SELLER_CD = 7 ORDER BY USER_CART_SEQ");
    cart.Next();
    cart.Edit();
    EXPECT_EQ(cart.State(), TDataSetState::Edit);
    // Blanks around the number are accepted, and the field reads 7.
    cart.FieldByName("ORDER_QTY").SetAsString(" 7 ");
    EXPECT_TRUE(cart.Modified());
    EXPECT_EQ(cart.FieldByName("ORDER_QTY").AsInteger(), 7);
    cart.Post();

    EXPECT_EQ(cart.State(), TDataSetState::Browse);
    EXPECT_THAT(seen, ElementsAre("before 2/1000", "after 7/3500"));
    EXPECT_THAT(quantities(), ElementsAre("2/1000", "7/3500", "1/300"));
    EXPECT_EQ(cart.FieldByName("BUY_PRICE").AsInteger(), 3500);
}

TEST_F(EditTest, MovingToAnotherRowPostsAndCloseOrCancelDropsTheEdit)
{
    int posts = 0;
    cart.BeforePost = [&](TADOQuery&) { ++posts; };
    open(cart, "SELECT * FROM Cart ORDER BY USER_CART_SEQ");

    cart.Edit();
    cart.FieldByName("ORDER_QTY").SetAsInteger(5);
    cart.Next();
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(cart.RecNo(), 2);
    EXPECT_THAT(quantities(), ElementsAre("5/1000", "2/1000", "1/300"));

    cart.Edit();
    cart.FieldByName("ORDER_QTY").SetAsInteger(6);
    // Cancel restores the value that was read from the table, 2.
    cart.Cancel();
    EXPECT_EQ(cart.FieldByName("ORDER_QTY").AsInteger(), 2);

    // An edit that changed nothing is dropped on a move, not posted.
    cart.Edit();
    cart.SetRecNo(3, TMoveCause::User);
    EXPECT_EQ(posts, 1);

    cart.Edit();
    cart.FieldByName("ORDER_QTY").SetAsInteger(8);
    // Close discards the pending 8 without a post; the table still holds what the first post
    // wrote.
    cart.Close();
    EXPECT_EQ(posts, 1);
    EXPECT_THAT(quantities(), ElementsAre("5/1000", "2/1000", "1/300"));
}

TEST_F(EditTest, LocateAndRequeryPostFirst)
{
    open(cart, "SELECT * FROM Cart ORDER BY USER_CART_SEQ");
    cart.Edit();
    cart.FieldByName("ORDER_QTY").SetAsInteger(4);
    EXPECT_TRUE(cart.Locate("USER_CART_SEQ", TVariant(13)));
    cart.Edit();
    cart.FieldByName("ORDER_QTY").SetAsInteger(9);
    cart.Requery();
    EXPECT_THAT(quantities(), ElementsAre("4/1000", "2/1000", "9/300"));
    EXPECT_EQ(cart.RecNo(), 1);
}

TEST_F(EditTest, AFailedPostLeavesTheRowInEditingAndWritesNothing)
{
    open(cart, "SELECT * FROM Cart ORDER BY USER_CART_SEQ");
    // The handler throws before anything is written.
    cart.BeforePost = [](TADOQuery&) { throw std::runtime_error("the mall did not answer"); };
    cart.Edit();
    cart.FieldByName("ORDER_QTY").SetAsInteger(3);
    EXPECT_THROW(cart.Post(), std::runtime_error);
    // The exception reaches the caller, and the query stays in Edit with 3 still set.
    EXPECT_EQ(cart.State(), TDataSetState::Edit);
    EXPECT_EQ(cart.FieldByName("ORDER_QTY").AsInteger(), 3);
    EXPECT_THROW(cart.Next(), std::runtime_error); // the move waits for the post
    EXPECT_EQ(cart.RecNo(), 1);
    EXPECT_THAT(quantities(), ElementsAre("2/1000", "2/1000", "1/300"));

    cart.BeforePost = nullptr;
    // With the handler removed, the same pending edit posts and writes 3.
    cart.Post();
    EXPECT_THAT(quantities(), ElementsAre("3/1000", "2/1000", "1/300"));
}

TEST_F(EditTest, APostThatCannotFindItsRowSaysSo)
{
    struct Case {
        const char* name;
        const char* select;
        const char* field;
        const char* change; // run after opening, before the post
        const char* error;
    };
    const Case cases[] = {
        {"row changed since it was read", "SELECT * FROM Cart ORDER BY USER_CART_SEQ", "ORDER_QTY",
         "UPDATE Cart SET ORDER_QTY = 4 WHERE USER_CART_SEQ = 11", "고칠 행을 찾을 수 없습니다"},
        {"row deleted since it was read", "SELECT * FROM Cart ORDER BY USER_CART_SEQ", "ORDER_QTY",
         "DELETE FROM Cart WHERE USER_CART_SEQ = 11", "고칠 행을 찾을 수 없습니다"},
        {"columns shown fit two rows", "SELECT Goods_NM, ORDER_QTY FROM Cart ORDER BY USER_CART_SEQ", "ORDER_QTY", "",
         "고칠 행을 하나로 정할 수 없습니다"},
        {"a computed column", "SELECT ORDER_QTY * 2 AS Twice FROM Cart", "Twice", "",
         "'Twice' 필드는 고칠 수 없습니다"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seed();
        TADOQuery query;
        open(query, c.select);
        // An empty change text runs nothing.
        if (*c.change)
            exec(c.change);
        // Taken after the change, so the comparison below checks only what the failed post wrote.
        const std::vector<std::string> before = quantities();
        query.Edit();
        query.FieldByName(c.field).SetAsInteger(5);
        try {
            query.Post();
            ADD_FAILURE() << "posted";
        } catch (const EDatabaseError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.error));
        }
        EXPECT_EQ(query.State(), TDataSetState::Edit);
        EXPECT_EQ(quantities(), before);
        // Ends the edit left open by the failed post before the next case reseeds.
        query.Cancel();
    }
}

TEST_F(EditTest, RowsAlikeInEveryColumnAreOneAndTheSame)
{
    exec("DELETE FROM Seller_Chk");
    exec("INSERT INTO Seller_Chk (Seller_CD) VALUES (7), (7), (9)");
    TADOQuery ticks;
    open(ticks, "SELECT * FROM Seller_Chk ORDER BY Seller_CD");
    ticks.Edit();
    ticks.FieldByName("sCheck").SetAsBoolean(true);
    ticks.Post();
    // One of the two rows with code 7 now reads 1, and the other keeps 0.
    EXPECT_THAT(column("SELECT Seller_CD || ':' || sCheck AS t FROM Seller_Chk ORDER BY Seller_CD, sCheck", "t"),
                ElementsAre("7:0", "7:1", "9:0"));
}

TEST_F(EditTest, FieldsTakeOnlyValuesOfTheirKind)
{
    open(cart, "SELECT * FROM Cart ORDER BY USER_CART_SEQ");
    // Outside editing nothing can be set.
    EXPECT_THROW(cart.FieldByName("ORDER_QTY").SetAsInteger(1), EDatabaseError);
    EXPECT_THROW(cart.FieldByName("Goods_NM").SetAsString("x"), EDatabaseError);

    cart.Edit();
    struct Case {
        const char* field;
        const char* text;
        bool accepted;
        const char* reads;
    };
    // The cases run in order on the same row, so a rejected value leaves the previous one in
    // place: "seven" reads 7.5 because the case before set it. ORDER_QTY rejects text, fractions
    // and a number too large to hold, accepts a negative number, and reads empty text back as
    // empty. SELLER_CD takes a fraction, and Goods_NM keeps its blanks.
    const Case cases[] = {
        {"ORDER_QTY", "abc", false, "2"},
        {"ORDER_QTY", "1.5", false, "2"},
        {"ORDER_QTY", "99999999999999999999", false, "2"},
        {"ORDER_QTY", "-3", true, "-3"},
        {"ORDER_QTY", "", true, ""},
        {"LAST_PRICE", "12x", false, "500"}, // type taken from the column's declaration
        {"SELLER_CD", "7.5", true, "7.5"},
        {"SELLER_CD", "seven", false, "7.5"},
        {"Goods_NM", " 감기약 ", true, " 감기약 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " <- " + c.text);
        if (c.accepted)
            EXPECT_NO_THROW(cart.FieldByName(c.field).SetAsString(c.text));
        else
            EXPECT_THROW(cart.FieldByName(c.field).SetAsString(c.text), EDatabaseError);
        EXPECT_EQ(cart.FieldByName(c.field).AsString(), c.reads);
    }
    cart.Cancel();
    TADOQuery empty;
    open(empty, "SELECT * FROM Cart WHERE 0");
    // A query with no rows cannot enter Edit.
    EXPECT_THROW(empty.Edit(), EDatabaseError);
}
