/*
 * Checks ImportProductData and ResetLocalData against a real local database. The fixture seeds one
 * old row in each catalogue table and a ticked Seller_Chk row. It sends every statement the import
 * runs through a recorder that logs it and then executes it, and it logs each call the progress
 * window receives. Each test writes some catalogue text files into the database folder, runs the
 * import, then compares the logged statements, the wait/pump/hide sequence, which files remain and
 * the rows left behind. SetUp installs the screen hooks and seeds the tables, and TearDown clears
 * the global DebugMode that one test turns on.
 */
#include "OpenDatabase.h"
#include "foundation/MD_Const.h"
#include "refresh/CatalogueImport.h"
#include "support/ScopedScreenHooks.h"

#include <gtest/gtest.h>

using namespace ordalo;
using ordalo::test::OpenDatabase;
using ordalo::test::ScopedScreenHooks;

namespace {

using Rows = std::vector<std::string>;

// The seven file names the import looks for, used to check that each one is gone after a full
// import.
const char* const kTextFiles[] = {"ctg_disp.txt",    "Disp_Goods_Group.txt", "Goods_Info.txt",    "Goods_Master.txt",
                                  "Seller_Info.txt", "Seller_Info_Area.txt", "Spc_Goods_Info.txt"};

// A database with one old row in every catalogue table and a ticked supplier,
// the statements run through ExecQuery, and what the windows were asked to do.
class CatalogueImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each progress step is logged as "wait position/maximum", so with seven files a full
        // import logs 0/7 up to 7/7; the message text is checked on every call.
        m_screen->showWait = [this](const std::string& message, int maximum, int position) {
            events.push_back("wait " + std::to_string(position) + "/" + std::to_string(maximum));
            EXPECT_EQ(message, "Ordalo의 상품데이터를 구축하고 있습니다");
        };
        m_screen->hideWait = [this] { events.push_back("hide"); };
        m_screen->processMessages = [this] { events.push_back("pump"); };
        m_screen->showMessage = [this](const std::string& text) { messages.push_back(text); };
        // Errors reach showMessage only in debug mode, so each test starts with it off and expects
        // no messages unless it turns debug mode on.
        DebugMode = false;
        // One old row per table lets a test tell a replaced table (old row gone) from an untouched
        // one (count stays 1). Seller 2001 is ticked so the tests can show that a known supplier
        // keeps its tick.
        for (const char* sql : {"INSERT INTO CTG_Disp (CTG_CD, CTG_NM) VALUES ('OLD', '옛 분류')",
                                "INSERT INTO Disp_Goods_Group VALUES ('OLD', 1)",
                                "INSERT INTO Goods_Info (Goods_CD, Goods_Status) VALUES (1, 'old')",
                                "INSERT INTO Goods_Master (Goods_Master_CD) VALUES (1)",
                                "INSERT INTO Seller_Info (Seller_CD, Name) VALUES (2001, '옛 도매상')",
                                "INSERT INTO Seller_Info_Area VALUES (2001, 'old', NULL)",
                                "INSERT INTO Spc_Goods_Info (Goods_CD) VALUES (1)",
                                "INSERT INTO Seller_Chk (Seller_CD, sCheck) VALUES (2001, 1)"})
            EXPECT_TRUE(db.exec(sql)) << sql;
    }
    // DebugMode is global, so a test that sets it must not leave it set for the next test.
    void TearDown() override { DebugMode = false; }

    // Runs the import on the fixture's connection. Each statement is recorded and then executed,
    // and whether it succeeded is returned, as ExecQuery does. The result is the count of files
    // the import handled.
    int import()
    {
        return ImportProductData(
            db.handle(),
            [this](const std::string& sql) {
                statements.push_back(sql);
                return db.exec(sql);
            },
            db.folder());
    }

    // Writes all seven files with values chosen to exercise the import's rewrites: goods code 123
    // is stored as 1000000123, status "1" is padded to "01", and area codes 7, 12, 123 and an
    // empty one show which codes get a leading zero.
    void writeWholeCatalogue()
    {
        db.writeCatalogueFile("ctg_disp.txt", "CTG_CD,CTG_NM,CTG_Level\r\nOTC01,감기약,2\r\n");
        db.writeCatalogueFile("Disp_Goods_Group.txt", "USER_GROUP_CD,Goods_CD\r\nA01,1000000123\r\n");
        db.writeCatalogueFile("Goods_Info.txt",
                              "Goods_CD,Goods_Master_CD,Seller_CD,Last_Price,Goods_Status,Goods_Cnt,Sale_Price_Cnt,"
                              "Object_Stock_YN,Min_Order_Cnt,Mono_Chk\r\n123,100001,2002,1500,1,10,0,N,1,N\r\n");
        db.writeCatalogueFile("Goods_Master.txt", "Goods_Master_CD,CTG_CD,Goods_NM\r\n100001,OTC01,타이레놀정\r\n");
        db.writeCatalogueFile("Seller_Info.txt",
                              "Seller_CD,Name,Seller_Type_CD\r\n2001,한결약품,10\r\n2002,새봄팜,30\r\n");
        db.writeCatalogueFile(
            "Seller_Info_Area.txt",
            "SELLER_CD,SELLER_BASE_AREA_CD,SELLER_BASE_TYPE_CD\r\n2002,7,1\r\n2002,12,1\r\n2002,123,1\r\n2002,,1\r\n");
        db.writeCatalogueFile("Spc_Goods_Info.txt",
                              "Goods_CD,Goods_Sales_Type,SPC_Last_Price,SPC_Sale_Start_dt,SPC_Sale_End_dt\r\n"
                              "1000000123,1,1200,20240101000000,20241231235959\r\n");
    }

    OpenDatabase db;
    std::vector<std::string> statements;
    std::vector<std::string> events;
    std::vector<std::string> messages;

private:
    ScopedScreenHooks m_screen;
};

} // namespace

TEST_F(CatalogueImportTest, ImportsEveryFileInOrderAndDeletesIt)
{
    writeWholeCatalogue();
    // Seven files were found, so the count is 7.
    EXPECT_EQ(import(), 7);

    // The tables the prune reads come first, the offers and special prices last.
    EXPECT_EQ(statements,
              (Rows{" Delete From Ctg_Disp ", " Delete From Disp_Goods_Group ", " Delete From Goods_Master ",
                    " Delete From Seller_Info ", " Delete From Seller_Info_Area ",
                    " Update Seller_Info_Area Set SELLER_BASE_AREA_CD = '0' || SELLER_BASE_AREA_CD Where "
                    "length(SELLER_BASE_AREA_CD) < 3 ",
                    " Delete From Goods_Info ",
                    " Update Goods_Info Set Goods_Status = '0' || Goods_Status Where length(Goods_Status) < 2 ",
                    " Delete From Spc_Goods_Info ",
                    " Insert Into Seller_Chk (SELLER_CD) Select Distinct a.Seller_CD From Seller_Info as a Left Join "
                    "Seller_Chk as b  "
                    "On a.Seller_CD = b.Seller_CD Where b.Seller_CD Is Null And a.Seller_CD Is Not Null "}));
    // The sequence is the initial 0/7 step, then one wait and one pump for each file, then a
    // single hide.
    EXPECT_EQ(events,
              (Rows{"wait 0/7", "pump", "wait 1/7", "pump", "wait 2/7", "pump", "wait 3/7", "pump", "wait 4/7", "pump",
                    "wait 5/7", "pump", "wait 6/7", "pump", "wait 7/7", "pump", "hide"}));
    // Each file is deleted once it has been read.
    for (const char* name : kTextFiles)
        EXPECT_FALSE(std::filesystem::exists(db.folder() / name)) << name;

    // The old rows are gone; the goods code gets its offset and the short codes their "0".
    EXPECT_EQ(db.rows("SELECT CTG_CD, CTG_NM, CTG_Level FROM CTG_Disp"), Rows{"OTC01|감기약|2"});
    EXPECT_EQ(db.rows("SELECT * FROM Disp_Goods_Group"), Rows{"A01|1000000123"});
    // Goods_CD 123 becomes 123 + 1000000000 = 1000000123, and Goods_Status "1" is shorter than two
    // characters, so it becomes "01". MONO_CASE is not in the file and stays NULL.
    EXPECT_EQ(
        db.rows("SELECT Goods_CD, Goods_Master_CD, Seller_CD, Last_Price, Goods_Status, MONO_CASE FROM Goods_Info"),
        Rows{"1000000123|100001|2002|1500|01|NULL"});
    EXPECT_EQ(db.rows("SELECT Goods_Master_CD, Goods_NM FROM Goods_Master"), Rows{"100001|타이레놀정"});
    // A code shorter than three characters gains exactly one "0": "7" becomes "07" (not "007") and
    // "12" becomes "012". "123" is left alone, and the empty value is stored as NULL, which the
    // length test skips.
    EXPECT_EQ(db.rows("SELECT SELLER_BASE_AREA_CD FROM Seller_Info_Area ORDER BY rowid"),
              (Rows{"07", "012", "123", "NULL"}));
    // A special price under the stored code applies to the offer.
    EXPECT_EQ(db.rows("SELECT s.SPC_Last_Price FROM Goods_Info g JOIN Spc_Goods_Info s ON s.Goods_CD = g.Goods_CD"),
              Rows{"1200"});
    // The known supplier keeps its tick; the new one comes unticked.
    EXPECT_EQ(db.rows("SELECT Seller_CD, sCheck FROM Seller_Chk ORDER BY Seller_CD"), (Rows{"2001|1", "2002|0"}));
    EXPECT_TRUE(messages.empty());
}

// With no files, only the Seller_Chk insert runs: seller 2003, already in Seller_Info, gets an
// unticked row, and every other table keeps its old row.
TEST_F(CatalogueImportTest, WithoutFilesOnlySellerChkIsCompleted)
{
    ASSERT_TRUE(db.exec("INSERT INTO Seller_Info (Seller_CD) VALUES (2003)"));
    EXPECT_EQ(import(), 0);
    // Progress advances only for files that are found, so only the 0/7 step and hide appear.
    EXPECT_EQ(events, (Rows{"wait 0/7", "pump", "hide"}));
    EXPECT_EQ(statements.size(), 1u);
    for (const char* table :
         {"CTG_Disp", "Disp_Goods_Group", "Goods_Info", "Goods_Master", "Seller_Info_Area", "Spc_Goods_Info"})
        EXPECT_EQ(db.count(table), 1) << table;
    EXPECT_EQ(db.rows("SELECT Seller_CD, sCheck FROM Seller_Chk ORDER BY Seller_CD"), (Rows{"2001|1", "2003|0"}));
}

// The three status values show each case: "1" is padded to "01", "01" is already two characters
// long and is kept, and an empty value stays NULL. The other six tables keep their old row.
TEST_F(CatalogueImportTest, OnlyGoodsInfoReplacesOnlyItsTable)
{
    // Found whatever the letter case of its name.
    db.writeCatalogueFile(
        "GOODS_INFO.TXT",
        "Goods_CD,Goods_Master_CD,Seller_CD,Last_Price,Goods_Status,Goods_Cnt,Sale_Price_Cnt,"
        "Object_Stock_YN,Min_Order_Cnt,Mono_Chk\r\n"
        "123,100001,2001,1500,1,10,0,N,1,N\r\n124,100001,2001,0,01,0,0,Y,1,Y\r\n125,100001,2001,0,,0,0,Y,1,N\r\n");
    // The lower-case name is matched against the upper-case file, and only that one file is
    // counted.
    EXPECT_EQ(import(), 1);
    EXPECT_EQ(events, (Rows{"wait 0/7", "pump", "wait 1/7", "pump", "hide"}));
    EXPECT_EQ(db.rows("SELECT Goods_CD, Goods_Status, Mono_Chk FROM Goods_Info ORDER BY Goods_CD"),
              (Rows{"1000000123|01|N", "1000000124|01|Y", "1000000125|NULL|N"}));
    for (const char* table :
         {"CTG_Disp", "Disp_Goods_Group", "Goods_Master", "Seller_Info", "Seller_Info_Area", "Spc_Goods_Info"})
        EXPECT_EQ(db.count(table), 1) << table;
    EXPECT_FALSE(std::filesystem::exists(db.folder() / "GOODS_INFO.TXT"));
}

// The first import deletes its files, so the second finds none. It then leaves the goods unchanged
// and adds no Seller_Chk row twice, because the insert skips sellers already present.
TEST_F(CatalogueImportTest, ASecondRunFindsNothingAndAddsNoSellerTwice)
{
    writeWholeCatalogue();
    import();
    const Rows before = db.rows("SELECT * FROM Seller_Chk ORDER BY Seller_CD");
    const Rows goods = db.rows("SELECT * FROM Goods_Info");
    statements.clear();
    events.clear();
    EXPECT_EQ(import(), 0);
    EXPECT_EQ(events, (Rows{"wait 0/7", "pump", "hide"}));
    EXPECT_EQ(db.rows("SELECT * FROM Seller_Chk ORDER BY Seller_CD"), before);
    EXPECT_EQ(db.rows("SELECT * FROM Goods_Info"), goods);
}

// Importing twice shows that the insert neither duplicates seller 2005 nor adds a row for the line
// with no code, since it selects distinct, non-null codes that are missing from Seller_Chk.
TEST_F(CatalogueImportTest, SellerChkGetsOneRowPerRealSupplier)
{
    // A supplier listed twice and a line without a code: one row, and none.
    db.writeCatalogueFile("Seller_Info.txt", "Seller_CD,Name\r\n2005,가\r\n2005,가\r\n,나\r\n");
    import();
    import();
    EXPECT_EQ(db.rows("SELECT Seller_CD, sCheck FROM Seller_Chk ORDER BY Seller_CD"), (Rows{"2001|1", "2005|0"}));
}

// Goods_Master.txt has a Colour column the table lacks. Its delete still runs but the rows do not
// go in, so the table ends up empty. The file is still deleted and still counted, giving 7.
TEST_F(CatalogueImportTest, AFileThatDoesNotFitLeavesItsTableEmptyAndIsDeleted)
{
    writeWholeCatalogue();
    db.writeCatalogueFile("Goods_Master.txt", "Goods_Master_CD,Goods_NM,Colour\r\n100001,타이레놀정,red\r\n");
    EXPECT_EQ(import(), 7);
    EXPECT_EQ(db.count("Goods_Master"), 0);
    EXPECT_FALSE(std::filesystem::exists(db.folder() / "Goods_Master.txt"));
    EXPECT_EQ(db.count("Seller_Info"), 2); // the files after it are imported all the same
    EXPECT_TRUE(messages.empty());         // reported only in debug mode

    // With DebugMode on, the same mismatch produces exactly one message that names both the file
    // and the unknown column.
    DebugMode = true;
    db.writeCatalogueFile("Goods_Master.txt", "Goods_Master_CD,Goods_NM,Colour\r\n100001,타이레놀정,red\r\n");
    import();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Goods_Master.txt"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("Colour"), std::string::npos) << messages[0];
}

// A directory carrying a catalogue file's name is skipped: it is not counted, its table keeps the
// old row, and it is not removed.
TEST_F(CatalogueImportTest, AFolderUnderAFileNameIsNotAFile)
{
    std::filesystem::create_directory(db.folder() / "Goods_Info.txt");
    EXPECT_EQ(import(), 0);
    EXPECT_EQ(db.count("Goods_Info"), 1);
    EXPECT_TRUE(std::filesystem::is_directory(db.folder() / "Goods_Info.txt"));
}

// ResetLocalData deletes from eight tables (Cart included, Seller_Chk not), then calls the close
// callback, then compacts Ordalo.mdb onto itself. The compaction's false return does not stop it.
TEST_F(CatalogueImportTest, ResetEmptiesEightTablesThenClosesAndCompacts)
{
    ASSERT_TRUE(db.exec("INSERT INTO Cart (USER_CART_SEQ) VALUES (1)"));
    std::vector<std::string> calls;
    ResetLocalData(
        [&](const std::string& sql) {
            calls.push_back(sql);
            return db.exec(sql);
        },
        [&] { calls.push_back("close"); },
        [&](const std::string& source, const std::string& dest) {
            calls.push_back("compact " + source + " " + dest);
            return false; // its result is not examined
        },
        db.folder());
    const std::string file = (db.folder() / "Ordalo.mdb").string();
    EXPECT_EQ(calls,
              (Rows{" Delete From Cart ", " Delete From Ctg_Disp ", " Delete From Disp_Goods_Group ",
                    " Delete From Goods_Info ", " Delete From Goods_Master ", " Delete From Seller_Info ",
                    " Delete From Seller_Info_Area ", " Delete From Spc_Goods_Info ", "close",
                    "compact " + file + " " + file}));
    for (const char* table : {"Cart", "CTG_Disp", "Disp_Goods_Group", "Goods_Info", "Goods_Master", "Seller_Info",
                              "Seller_Info_Area", "Spc_Goods_Info"})
        EXPECT_EQ(db.count(table), 0) << table;
    // Seller_Chk is outside the reset, so the seeded tick survives.
    EXPECT_EQ(db.rows("SELECT Seller_CD, sCheck FROM Seller_Chk"), Rows{"2001|1"});
}
