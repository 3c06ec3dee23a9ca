/*
 * Checks the data module's statement helpers and its message and wait-window pass-throughs against
 * a fresh local database in a temporary folder. The fixture builds the database, points the
 * module's connection at it, wires two queries to that one connection and collects every message
 * the screen hooks would show. Each test can then check both the return value and what the user
 * would see. DebugMode and the hooks live outside the fixture, so SetUp and TearDown reset both to
 * keep one test from leaking into the next.
 */
#include "foundation/DM_CommDB.h"
#include "foundation/MD_Const.h"
#include "foundation/ScreenHooks.h"
#include "support/LocalDatabase.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

class DataModuleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The file exists before the connection string names it, but nothing opens the connection
        // here; TheFirstStatementOpensTheConnection depends on that.
        ordalo::test::makeLocalDatabase(dir / "Ordalo.mdb");
        // The connection string as the main window writes it, blank included.
        dm.conOrdaloData.SetConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source= " + dir.path().string()
                                             + "/Ordalo.mdb;Persist Security Info=False");
        // Both queries share one connection, so a row written through sqlExec is seen by the next
        // read through sqlOpen.
        sqlOpen.SetConnection(&dm.conOrdaloData);
        sqlExec.SetConnection(&dm.conOrdaloData);
        // Messages land in shown, so a test can count the dialogs a failure would raise.
        ordalo::screenHooks().showMessage = [this](const std::string& text) { shown.push_back(text); };
        DebugMode = false;
    }

    void TearDown() override
    {
        // Clearing the hooks drops the lambda that captured this, which would dangle once the
        // fixture is destroyed.
        ordalo::screenHooks() = {};
        DebugMode = false;
    }

    // Runs through sqlOpen, so it replaces whatever result that query held; it expects the count
    // to succeed.
    int count(const std::string& table)
    {
        EXPECT_TRUE(dm.OpenQuery(sqlOpen, "SELECT count(*) AS n FROM " + table));
        return static_cast<int>(sqlOpen.FieldByName("n").AsInteger());
    }

    // Declared first, so it is destroyed last, after the module and queries that use the file
    // inside it.
    ordalo::test::TempDir dir;
    TdmOrdalo dm;
    TADOQuery sqlOpen{"sqlOpen"};
    TADOQuery sqlExec{"sqlExec"};
    std::vector<std::string> shown;
};

} // namespace

TEST_F(DataModuleTest, StatementsSucceedOrFailQuietlyOutsideDebugMode)
{
    struct Case {
        const char* name;
        bool open; // OpenQuery, else ExecQuery
        const char* sql;
        bool result;
        bool debugMode;
        const char* message; // part of what the debug dialog shows; "" for none
    };
    // The cases run in order against the same database, so rows inserted by earlier ones are still
    // there for later ones.
    const Case cases[] = {
        {"missing table", true, "SELECT * FROM Goods_Missing", false, false, ""},
        {"missing table in debug mode", true, "SELECT * FROM Goods_Missing", false, true,
         "no such table: Goods_Missing"},
        {"missing column in debug mode", false, "UPDATE Cart SET Nope = 1", false, true, "no such column: Nope"},
        {"delete matching nothing", false, "DELETE FROM Cart WHERE USER_CART_SEQ = 99", true, true, ""},
        {"second statement", false, "DELETE FROM Seller_Chk WHERE 0; DELETE FROM Seller_Chk", false, false, ""},
        {"a list", true, "SELECT * FROM Seller_Chk ORDER BY Seller_CD", true, false, ""},
        {"insert", false, "INSERT INTO Seller_Chk (Seller_CD) VALUES (5)", true, false, ""},
    };
    // Seeds seller 7; together with the insert of 5 in the last case, this gives the final count
    // of 2.
    ASSERT_TRUE(dm.ExecQuery(sqlExec, "INSERT INTO Seller_Chk (Seller_CD, sCheck) VALUES (7, 1)"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shown.clear();
        DebugMode = c.debugMode;
        TADOQuery& query = c.open ? sqlOpen : sqlExec;
        EXPECT_EQ(c.open ? dm.OpenQuery(query, c.sql) : dm.ExecQuery(query, c.sql), c.result);
        // An empty message means no dialog at all, even in debug mode, as for the delete that
        // matches nothing.
        if (*c.message) {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_THAT(shown[0], HasSubstr(c.message));
        } else {
            EXPECT_TRUE(shown.empty());
        }
        // Whatever happened, the query holds the statement as its one line.
        EXPECT_EQ(query.SQL.Count(), 1);
        EXPECT_EQ(query.SQL[0], c.sql);
        // Only an open that succeeds leaves the query active; ExecQuery never does.
        EXPECT_EQ(query.Active(), c.open && c.result);
    }
    DebugMode = false;
    // The stacked statement fails as a whole, so its second DELETE never empties the table.
    EXPECT_EQ(count("Seller_Chk"), 2); // the stacked delete never ran
}

TEST_F(DataModuleTest, AFailedOpenLeavesTheQueryClosedAndAnOpenQueryIsReplaced)
{
    ASSERT_TRUE(dm.ExecQuery(sqlExec, "INSERT INTO Seller_Chk (Seller_CD) VALUES (7), (8)"));
    ASSERT_TRUE(dm.OpenQuery(sqlOpen, "SELECT * FROM Seller_Chk ORDER BY Seller_CD"));
    // Moving the cursor first shows that the next OpenQuery starts a fresh result rather than
    // going on from this row.
    sqlOpen.Next();
    ASSERT_TRUE(dm.OpenQuery(sqlOpen, "SELECT * FROM Seller_Chk WHERE Seller_CD = 8"));
    EXPECT_EQ(sqlOpen.RecordCount(), 1);
    EXPECT_EQ(sqlOpen.FieldByName("Seller_CD").AsString(), "8");

    // The statement is cut off after WHERE, so the open must fail and close the query.
    EXPECT_FALSE(dm.OpenQuery(sqlOpen, "SELECT * FROM Seller_Chk WHERE"));
    EXPECT_FALSE(sqlOpen.Active());
    EXPECT_TRUE(sqlOpen.IsEmpty());
    // On a closed query RecordCount throws, while FieldByName still gives an empty string.
    EXPECT_THROW(sqlOpen.RecordCount(), std::exception);
    EXPECT_EQ(sqlOpen.FieldByName("Seller_CD").AsString(), "");
}

TEST_F(DataModuleTest, TheFirstStatementOpensTheConnection)
{
    EXPECT_FALSE(dm.conOrdaloData.Connected());
    EXPECT_TRUE(dm.ExecQuery(sqlExec, "UPDATE Goods_Info SET MONO_CASE = NULL WHERE MONO_CASE IS NOT NULL"));
    EXPECT_TRUE(dm.conOrdaloData.Connected());

    // A missing file fails quietly: every list stays empty, nothing is made.
    dm.conOrdaloData.Close();
    // Same form as SetUp, blank after "Data Source=" included, but naming a file that does not
    // exist.
    dm.conOrdaloData.SetConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source= "
                                         + (dir / "Gone.mdb").string());
    // Debug mode is on, so the failure raises exactly one message, and that message names the
    // missing file.
    DebugMode = true;
    EXPECT_FALSE(dm.OpenQuery(sqlOpen, "SELECT * FROM Cart"));
    EXPECT_FALSE(std::filesystem::exists(dir / "Gone.mdb"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_THAT(shown[0], HasSubstr("Gone.mdb"));
}

TEST_F(DataModuleTest, MessageBoxAndWaitWindowGoToTheInstalledWindows)
{
    // With no msgBox hook installed, MsgBox answers 0 and ShowWait and HideWait do nothing.
    EXPECT_EQ(dm.MsgBox("종료확인", "프로그램을 종료하시겠습니까?", "예|아니요", 1), 0);
    dm.ShowWait("", 7, 1); // nothing installed: nothing happens
    dm.HideWait();

    std::vector<std::string> calls;
    auto& hooks = ordalo::screenHooks();
    // The hook's return value, 2, is what MsgBox hands back.
    hooks.msgBox = [&](const std::string& caption, const std::string& text, const std::string& buttons, int icon) {
        calls.push_back(caption + "/" + text + "/" + buttons + "/" + std::to_string(icon));
        return 2;
    };
    hooks.showWait = [&](const std::string& message, int maximum, int position) {
        calls.push_back(message + "/" + std::to_string(maximum) + "/" + std::to_string(position));
    };
    hooks.hideWait = [&] { calls.push_back("hidden"); };
    EXPECT_EQ(dm.MsgBox("종료확인", "프로그램을 종료하시겠습니까?", "예|아니요", 1), 2);
    dm.ShowWait("Ordalo의 상품데이터를 구축하고 있습니다", 7, 3);
    dm.HideWait();
    // Each argument passes through unchanged, and the calls arrive in the order they were made.
    EXPECT_THAT(calls,
                ElementsAre("종료확인/프로그램을 종료하시겠습니까?/예|아니요/1",
                            "Ordalo의 상품데이터를 구축하고 있습니다/7/3", "hidden"));
}
