/*
 * Checks which statement text TADOQuery accepts and how its errors read, using a Seller_Chk table
 * seeded with the single row (7, 1). Some text must throw EDatabaseError and leave the query
 * closed: text that would run more than one statement, text with parameters, empty text, and Open
 * of a statement that returns no rows. In every case the seeded row must still be there
 * afterwards. Further tests show that the engine's own message is passed on, that changing SQL
 * closes the query, and how tick columns toggle.
 */
#include "LocalDbTest.h"
#include "platform/db/EDatabaseError.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

class StatementTest : public LocalDbTest {
protected:
    void SetUp() override
    {
        LocalDbTest::SetUp();
        // This single row is what tickRows() counts after each case; a hidden DELETE that ran
        // would drop the count to 0.
        exec("INSERT INTO Seller_Chk (Seller_CD, sCheck) VALUES (7, 1)");
    }

    std::size_t tickRows() { return column("SELECT Seller_CD FROM Seller_Chk", "Seller_CD").size(); }
};

} // namespace

// Statement text is built from values of the mall and the user; whatever it
// holds, one call runs one statement at the most.
TEST_F(StatementTest, OneStatementPerCallAndNothingHidden)
{
    struct Case {
        const char* name;
        std::string sql;
        bool open; // Open, else ExecSQL
        bool accepted;
    };
    // Rejected: a second statement, even one that is only a comment; parameters that nothing
    // binds; empty or blank text; Open of a DELETE. Accepted: an empty statement before the real
    // one, a trailing semicolon, and a colon or semicolon inside a quoted constant. The zero-byte
    // case is built with an explicit length so that the text after the zero stays in the
    // std::string.
    const Case cases[] = {
        {"stacked after a select", "SELECT * FROM Seller_Chk; DELETE FROM Seller_Chk", true, false},
        {"stacked after a delete", "DELETE FROM Seller_Chk WHERE 0; DELETE FROM Seller_Chk", false, false},
        {"stacked after a closing quote", "SELECT * FROM Seller_Chk WHERE Seller_CD = '';DELETE FROM Seller_Chk--'",
         true, false},
        {"comment after the semicolon", "SELECT * FROM Seller_Chk; -- done", true, false},
        {"hidden after a zero byte", std::string("SELECT 1\0; DELETE FROM Seller_Chk", 34), true, false},
        {"a named parameter", "UPDATE Seller_Chk SET sCheck = :x", false, false},
        {"a numbered parameter", "SELECT * FROM Seller_Chk WHERE Seller_CD = ?", true, false},
        {"open of a statement without rows", "DELETE FROM Seller_Chk", true, false},
        {"empty text", "", true, false},
        {"blanks only", "  \r\n ", false, false},
        {"one semicolon", ";", false, false},
        {"empty statement first", " ; SELECT * FROM Seller_Chk", true, true},
        {"trailing semicolon and blanks", "SELECT * FROM Seller_Chk ;  \r\n", true, true},
        {"colon inside a text constant", "SELECT * FROM Seller_Chk WHERE 'a:b' <> ''", true, true},
        {"semicolon inside a text constant", "UPDATE Seller_Chk SET sCheck = 1 WHERE ';' = '; DELETE'", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh query per case, so nothing from a rejected case carries over.
        TADOQuery query;
        query.SetConnection(&connection);
        query.SQL.Add(c.sql);
        if (c.accepted) {
            EXPECT_NO_THROW(c.open ? query.Open() : query.ExecSQL());
        } else {
            EXPECT_THROW(c.open ? query.Open() : query.ExecSQL(), EDatabaseError);
            EXPECT_FALSE(query.Active());
        }
        // The count is checked after accepted cases too, so the UPDATE with a semicolon in its
        // constant is also shown to delete nothing.
        EXPECT_EQ(tickRows(), 1u);
    }
}

TEST_F(StatementTest, TheEnginesMessageComesThroughAndDoubleQuotesNameColumns)
{
    TADOQuery query;
    query.SetConnection(&connection);
    query.SQL.Add("SELECT * FROM Goods_Missing");
    try {
        query.Open();
        FAIL();
    } catch (const EDatabaseError& error) {
        // The engine's wording, table name included, is kept inside the EDatabaseError text.
        EXPECT_THAT(error.what(), HasSubstr("no such table: Goods_Missing"));
    }
    // Text constants are written in single quotes: a double-quoted word is a
    // name, never silently taken as text.
    query.SQL.Clear();
    // Y is double-quoted and so is an identifier. SQLite can fall back to reading such a word as a
    // text constant when no column has that name; this expects an error instead.
    query.SQL.Add("SELECT * FROM Seller_Chk WHERE sCheck = \"Y\"");
    EXPECT_THROW(query.Open(), EDatabaseError);
}

TEST_F(StatementTest, ChangingTheStatementClosesTheQuery)
{
    TADOQuery query;
    open(query, "SELECT * FROM Seller_Chk");
    // Clearing the SQL is enough to close the open query, before any new text is added.
    query.SQL.Clear();
    EXPECT_FALSE(query.Active());
    query.SQL.Add("SELECT Seller_CD FROM Seller_Chk");
    query.SQL.Add("WHERE sCheck = TRUE");
    // In Text() each added line ends with a newline, the last one included.
    EXPECT_EQ(query.SQL.Text(), "SELECT Seller_CD FROM Seller_Chk\nWHERE sCheck = TRUE\n");
    query.Open();
    // sCheck holds 1 and TRUE compares equal to 1, so the one seeded row matches.
    EXPECT_EQ(query.RecordCount(), 1);
}

TEST_F(StatementTest, TicksToggleWithNotAndTestWithTrue)
{
    // not turns 1 into 0, so no row matches True; the second toggle turns the value back to 1.
    exec("UPDATE Seller_Chk SET sCheck = not sCheck WHERE Seller_CD = 7");
    EXPECT_TRUE(column("SELECT * FROM Seller_Chk WHERE sCheck = True", "Seller_CD").empty());
    exec("UPDATE Seller_Chk SET sCheck = not sCheck WHERE Seller_CD = 7");
    EXPECT_THAT(column("SELECT * FROM Seller_Chk WHERE sCheck = True", "Seller_CD"), ElementsAre("7"));
}
