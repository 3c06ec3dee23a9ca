/*
 * Checks AppendTextTable, which reads a comma-separated file with a header line into a table of an
 * open SQLite database and reports success, the number of rows added and an error text. Columns
 * are matched by name whatever their letter case; an empty column list takes every column of the
 * file, and a named list takes just those, with an optional offset added to a column's value. Each
 * case opens a fresh database, writes the file into its folder and reads the rows back with SQL,
 * using typeof to see how each value is stored. A failure must leave none of the file's rows, and
 * must leave the caller's transaction, the table's indexes and their statistics as they were.
 */
#include "OpenDatabase.h"
#include "refresh/AppendTextTable.h"

#include <gtest/gtest.h>

using namespace ordalo;
using ordalo::test::OpenDatabase;

namespace {

using Rows = std::vector<std::string>;

// Goods_CD has 1000000000 added to each file value; the other columns are taken as they are.
const std::vector<AppendColumn> kGoodsInfoColumns = {
    {"Goods_CD", 1000000000}, {"Goods_Master_CD"}, {"Seller_CD"},     {"Last_Price"}, {"Goods_Status"}, {"Goods_Cnt"},
    {"Sale_Price_Cnt"},       {"Object_Stock_YN"}, {"Min_Order_Cnt"}, {"Mono_Chk"}};

} // namespace

TEST(AppendTextTable, NamedColumnsAreTakenByNameWhateverTheirOrderAndCase)
{
    OpenDatabase db;
    // Another column order, other letter case and a column the append does not take.
    db.writeCatalogueFile("ctg_disp.txt",
                          "ctg_level,Extra,Ctg_Nm,CTG_CD\r\n2,x,\"감기약, 해열제\",OTC01\r\n,,처방,ETC\r\n");
    const AppendResult r =
        AppendTextTable(db.handle(), "ctg_disp", db.folder() / "ctg_disp.txt", {{"CTG_CD"}, {"CTG_NM"}, {"CTG_Level"}});
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.rows, 2);
    EXPECT_EQ(db.rows("SELECT CTG_CD, CTG_NM, CTG_Level FROM CTG_Disp ORDER BY rowid"),
              (Rows{"OTC01|감기약, 해열제|2", "ETC|처방|NULL"}));
}

TEST(AppendTextTable, EveryColumnOfTheFileGoesToTheTableColumnOfItsName)
{
    OpenDatabase db;
    // 2002.0 becomes the integer 2002, and the file's name column fills Name despite the case.
    db.writeCatalogueFile("Seller_Info.txt",
                          "name,SELLER_CD,Seller_Type_CD\r\n한결약품,2001,10\r\n새봄팜,2002.0,30\r\n");
    const AppendResult r = AppendTextTable(db.handle(), "Seller_Info", db.folder() / "Seller_Info.txt", {});
    EXPECT_TRUE(r.ok) << r.error;
    // Codes read back as whole numbers; columns the file lacks stay empty.
    EXPECT_EQ(
        db.rows("SELECT Seller_CD, typeof(Seller_CD), Name, Seller_Type_CD, Phone FROM Seller_Info ORDER BY rowid"),
        (Rows{"2001|integer|한결약품|10|NULL", "2002|integer|새봄팜|30|NULL"}));
}

TEST(AppendTextTable, TheGoodsCodeOffsetIsAddedAsANumber)
{
    struct Case {
        std::string fileValue;
        std::string stored;
    };
    // Each value has 1000000000 added: -5 gives 999999995, spaces are trimmed, an empty field
    // stays NULL, a fraction gives a real, and the largest 64-bit value gives a real rather than
    // wrapping.
    const Case cases[] = {
        {"123", "1000000123|integer"},
        {" 7 ", "1000000007|integer"},
        {"-5", "999999995|integer"},
        {"", "NULL|null"},
        {"1.5", "1000000001.5|real"},
        {"9223372036854775807", "9.22337203785478e+18|real"}, // past a whole number's range: no wrap-around
    };
    for (const Case& c : cases) {
        OpenDatabase db;
        db.writeCatalogueFile("Goods_Info.txt", "Goods_CD,Goods_Status\r\n" + c.fileValue + ",1\r\n");
        const AppendResult r = AppendTextTable(db.handle(), "Goods_Info", db.folder() / "Goods_Info.txt",
                                               {{"Goods_CD", 1000000000}, {"Goods_Status"}});
        EXPECT_TRUE(r.ok) << c.fileValue << ": " << r.error;
        EXPECT_EQ(db.rows("SELECT Goods_CD, typeof(Goods_CD) FROM Goods_Info"), Rows{c.stored}) << c.fileValue;
    }
}

// However a number is written, a numeric column keeps what the engine itself
// makes of that text, whole numbers bound directly included.
TEST(AppendTextTable, NumericColumnsKeepWhatTheEngineMakesOfTheText)
{
    // Leading zeros, signs, padding, numbers near the 64-bit limit, exponents, hex text and text
    // that is no number.
    const std::string values[] = {
        "007",  "-0",  "-12",  "+5", " 7 ", "123456789012345678", "1234567890123456789", "-999999999999999999",
        "12.0", "1e3", "0x10", "-",  "12a"};
    for (const std::string& value : values) {
        OpenDatabase db;
        db.writeCatalogueFile("Goods_Info.txt",
                              "Goods_Master_CD,Last_Price\r\n\"" + value + "\",\"" + value + "\"\r\n");
        const AppendResult r = AppendTextTable(db.handle(), "Goods_Info", db.folder() / "Goods_Info.txt",
                                               {{"Goods_Master_CD"}, {"Last_Price"}});
        ASSERT_TRUE(r.ok) << value << ": " << r.error;
        // The same text is inserted by plain SQL, so the engine's own conversion gives the row to
        // compare with.
        ASSERT_TRUE(
            db.exec("INSERT INTO Goods_Info (Goods_Master_CD, Last_Price) VALUES ('" + value + "', '" + value + "')"));
        const Rows stored = db.rows("SELECT Goods_Master_CD, typeof(Goods_Master_CD), Last_Price, typeof(Last_Price) "
                                    "FROM Goods_Info ORDER BY rowid");
        ASSERT_EQ(stored.size(), 2u);
        // Row 0 is the append's and row 1 the engine's; they must match in both value and storage
        // type.
        EXPECT_EQ(stored[0], stored[1]) << value;
    }
}

TEST(AppendTextTable, AFileThatDoesNotFitAppendsNothing)
{
    struct Case {
        const char* what;
        std::string table;
        std::string fileName;
        std::string text; // UTF-8; nothing is written when empty
        std::vector<AppendColumn> columns;
        std::string error; // a part of the message
    };
    const std::string goodsInfoHeader = "Goods_CD,Goods_Master_CD,Seller_CD,Last_Price,Goods_Status,Goods_Cnt,Sale_"
                                        "Price_Cnt,Object_Stock_YN,Min_Order_Cnt,Mono_Chk\r\n";
    const Case cases[] = {
        {"a file column the table lacks",
         "Goods_Master",
         "Goods_Master.txt",
         "Goods_Master_CD,Goods_NM,Colour\r\n1,a,red\r\n",
         {},
         "Goods_Master 테이블에 Colour 열"},
        {"a named column the file lacks", "Goods_Info", "Goods_Info.txt", "Goods_CD,Goods_Status\r\n1,01\r\n",
         kGoodsInfoColumns, "파일에 Goods_Master_CD 열"},
        {"a goods code that is not a number", "Goods_Info", "Goods_Info.txt",
         goodsInfoHeader + "1,1,1,100,00,1,0,N,1,N\r\nA12,1,1,100,00,1,0,N,1,N\r\n", kGoodsInfoColumns,
         "3번째 줄: Goods_CD 값 \"A12\"은(는) 숫자가 아닙니다"},
        {"a goods code beyond a number's range", "Goods_Info", "Goods_Info.txt",
         goodsInfoHeader + std::string(400, '9') + ",1,1,100,00,1,0,N,1,N\r\n", kGoodsInfoColumns,
         "2번째 줄: Goods_CD 값 \"" + std::string(40, '9') + "\"은(는) 숫자 범위를"},
        {"a number beyond range in a numeric column",
         "Goods_Master",
         "Goods_Master.txt",
         "Goods_Master_CD,Goods_NM\r\n1,a\r\n-" + std::string(400, '9') + ",b\r\n",
         {},
         "3번째 줄: Goods_Master_CD 값 \"-999"},
        {"a price too large in its written form",
         "Goods_Info",
         "Goods_Info.txt",
         "Goods_CD,Last_Price\r\n1, +1e999 \r\n",
         {{"Goods_CD", 1000000000}, {"Last_Price"}},
         "Last_Price 값 \" +1e999 \"은(는) 숫자 범위를"},
        {"a ragged row after good rows",
         "Goods_Master",
         "Goods_Master.txt",
         "Goods_Master_CD,Goods_NM\r\n1,a\r\n2,b\r\n3\r\n",
         {},
         "4번째 줄의 항목 수(1)"},
        {"an unterminated quote",
         "Goods_Master",
         "Goods_Master.txt",
         "Goods_Master_CD,Goods_NM\r\n1,\"a\r\n",
         {},
         "2번째 줄: 닫는 따옴표"},
        {"a column that only SQLite itself has",
         "Goods_Master",
         "Goods_Master.txt",
         "rowid,Goods_NM\r\n1,a\r\n",
         {},
         "rowid 열이 없습니다"},
        {"a column name made to break the statement",
         "Goods_Master",
         "Goods_Master.txt",
         "Goods_NM,\"x\"\"); DROP TABLE Cart; --\"\r\na,b\r\n",
         {},
         "x\"); DROP TABLE Cart; -- 열이 없습니다"},
        {"a table the database lacks",
         "Goods_List",
         "Goods_List.txt",
         "A\r\n1\r\n",
         {},
         "Goods_List 테이블이 없습니다"},
        {"a missing file", "Goods_Master", "Goods_Master.txt", "", {}, "Goods_Master.txt 파일을 읽을 수 없습니다"},
    };
    for (const Case& c : cases) {
        OpenDatabase db;
        // An empty text writes no file, which gives the missing-file case.
        if (!c.text.empty())
            db.writeCatalogueFile(c.fileName, c.text);
        const AppendResult r = AppendTextTable(db.handle(), c.table, db.folder() / c.fileName, c.columns);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_EQ(r.rows, 0) << c.what;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.what << ": " << r.error;
        // Neither table that a case appends to gains a row.
        EXPECT_EQ(db.count("Goods_Master") + db.count("Goods_Info"), 0) << c.what;
        EXPECT_EQ(db.count("Cart"), 0) << c.what; // the table is still there
    }
}

// Text columns take any text, and numeric columns take text that is no
// number as it stands: only a number that the column would change fails.
TEST(AppendTextTable, OnlyNumbersANumericColumnCannotHoldFail)
{
    OpenDatabase db;
    const std::string nines(400, '9');
    // All 400 digits stay in the text column, so the equality gives 1; Last_Price reads back as
    // inf and Goods_Cnt holds 1e300.
    db.writeCatalogueFile("Goods_Info.txt",
                          "Goods_CD,Goods_Status,Last_Price,Goods_Cnt\r\n1," + nines + ",inf,1e300\r\n");
    const AppendResult r = AppendTextTable(db.handle(), "Goods_Info", db.folder() / "Goods_Info.txt",
                                           {{"Goods_CD", 1000000000}, {"Goods_Status"}, {"Last_Price"}, {"Goods_Cnt"}});
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(db.rows("SELECT Goods_Status = '" + nines + "', Last_Price, Goods_Cnt FROM Goods_Info"),
              (Rows{"1|inf|1.0e+300"}));
}

TEST(AppendTextTable, AFailureRollsBackOnlyTheFilesOwnRows)
{
    OpenDatabase db;
    ASSERT_TRUE(db.exec("INSERT INTO Goods_Master (Goods_Master_CD) VALUES (7)"));
    // The caller's own transaction survives a failed append inside it.
    ASSERT_TRUE(db.exec("BEGIN"));
    ASSERT_TRUE(db.exec("INSERT INTO Goods_Master (Goods_Master_CD) VALUES (8)"));
    db.writeCatalogueFile("bad.txt", "Goods_Master_CD\r\n1\r\n2,3\r\n");
    // The bad file's second data row has two fields against one header column, so the append fails
    // and removes only its own row.
    EXPECT_FALSE(AppendTextTable(db.handle(), "Goods_Master", db.folder() / "bad.txt", {}).ok);
    db.writeCatalogueFile("good.txt", "Goods_Master_CD\r\n9\r\n");
    // A later append in the same open transaction still succeeds.
    EXPECT_TRUE(AppendTextTable(db.handle(), "Goods_Master", db.folder() / "good.txt", {}).ok);
    ASSERT_TRUE(db.exec("COMMIT"));
    // 7 was there before, 8 comes from the caller's transaction and 9 from the good file; the bad
    // file's 1 is gone.
    EXPECT_EQ(db.rows("SELECT Goods_Master_CD FROM Goods_Master ORDER BY 1"), (Rows{"7", "8", "9"}));
}

// An empty table is filled with its indexes set aside and built afterwards:
// they come back as they were written, holding every row, with their
// statistics; a failed append leaves them as they were.
TEST(AppendTextTable, AnEmptyTableGetsItsIndexesBackWithTheirStatistics)
{
    const std::string schema = "SELECT type, name, sql FROM sqlite_master WHERE tbl_name = 'Goods_Info' ORDER BY name";
    const std::string statistics = "SELECT tbl, idx, stat FROM sqlite_stat1 WHERE tbl = 'Goods_Info' ORDER BY idx";
    OpenDatabase db;
    // The schema rows hold each index's SQL, which is compared as text after each append.
    const Rows indexes = db.rows(schema);
    const Rows stats = db.rows(statistics);
    // The table's own row and at least two others, with statistics that must come back too.
    ASSERT_GE(indexes.size(), 3u);
    ASSERT_FALSE(stats.empty());

    db.writeCatalogueFile("bad.txt", "Goods_CD,Seller_CD\r\n1,2001\r\n2\r\n");
    EXPECT_FALSE(AppendTextTable(db.handle(), "Goods_Info", db.folder() / "bad.txt", {}).ok);
    EXPECT_EQ(db.rows(schema), indexes);
    EXPECT_EQ(db.rows(statistics), stats);

    db.writeCatalogueFile("good.txt", "Goods_CD,Seller_CD\r\n1,2001\r\n2,2002\r\n3,2001\r\n");
    const AppendResult r = AppendTextTable(db.handle(), "Goods_Info", db.folder() / "good.txt", {});
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(db.rows(schema), indexes);
    EXPECT_EQ(db.rows(statistics), stats);
    EXPECT_EQ(
        db.rows("SELECT group_concat(Goods_CD) FROM Goods_Info INDEXED BY Goods_Info_Seller WHERE Seller_CD = 2001"),
        Rows{"1,3"});
    // integrity_check also checks that every index agrees with its table.
    EXPECT_EQ(db.rows("PRAGMA integrity_check"), Rows{"ok"});
}

// A unique index stays in place, so a duplicate still fails at its own line.
TEST(AppendTextTable, AUniqueIndexRefusesADuplicateAtItsLine)
{
    OpenDatabase db;
    ASSERT_TRUE(db.exec("CREATE TABLE Codes (Code NUMERIC)"));
    ASSERT_TRUE(db.exec("CREATE UNIQUE INDEX Codes_Code ON Codes (Code)"));
    db.writeCatalogueFile("Codes.txt", "Code\r\n1\r\n2\r\n1\r\n");
    const AppendResult r = AppendTextTable(db.handle(), "Codes", db.folder() / "Codes.txt", {});
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("4번째 줄"), std::string::npos) << r.error;
    // The rows before the duplicate are rolled back as well.
    EXPECT_EQ(db.count("Codes"), 0);
}

TEST(AppendTextTable, NoDatabaseIsAFailureNotACrash)
{
    OpenDatabase db;
    db.writeCatalogueFile("Goods_Master.txt", "Goods_Master_CD\r\n1\r\n");
    // A null handle is passed in place of the database.
    const AppendResult r = AppendTextTable(nullptr, "Goods_Master", db.folder() / "Goods_Master.txt", {});
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("데이터베이스가 없습니다"), std::string::npos) << r.error;
}
