/*
 * Checks the local database the tests build, and the delivered file when it exists, against what
 * the program's statements expect. It covers the nine tables, every column the statements name,
 * ticks that start false, how stored text reads back in each column, and text comparison that
 * ignores letter case. It also checks that the planner's statistics match the indexes and that
 * catalogue tables accept duplicate lines. Every check runs through one query on one connection,
 * and the helpers reset that query before each statement.
 */
#include "platform/db/TADOConnection.h"
#include "platform/db/TADOQuery.h"
#include "support/LocalDatabase.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

using ::testing::ElementsAre;

namespace {

// The columns that the program's statements and fields name, table by table.
const std::map<std::string, std::vector<std::string>> kNamedColumns = {
    {"Goods_Master", {"Goods_Master_CD", "CTG_CD", "Goods_NM", "Mafc_NM", "Goods_Unit", "Goods_Stnd", "Policy_CD"}},
    {"Goods_Info",
     {"Goods_CD", "Goods_Master_CD", "Seller_CD", "Last_Price", "Goods_Status", "Goods_Cnt", "Sale_Price_Cnt",
      "Object_Stock_YN", "Min_Order_Cnt", "Mono_Chk", "MONO_CASE"}},
    {"Spc_Goods_Info", {"Goods_CD", "Goods_Sales_Type", "SPC_Last_Price", "SPC_Sale_Start_dt", "SPC_Sale_End_dt"}},
    {"Seller_Info", {"Seller_CD", "Name", "Seller_Type_CD", "Phone", "Trans_Basic_Price", "Delivery_Msg"}},
    {"Seller_Info_Area", {"SELLER_CD", "SELLER_BASE_AREA_CD", "SELLER_BASE_TYPE_CD"}},
    {"CTG_Disp", {"CTG_CD", "CTG_NM", "CTG_Level"}},
    {"Disp_Goods_Group", {"USER_GROUP_CD", "Goods_CD"}},
    {"Cart",
     {"USER_CART_SEQ", "USE_YN", "GOODS_CD", "Goods_NM", "GOODS_UNIT", "GOODS_STND", "LAST_PRICE", "ORDER_QTY",
      "BUY_PRICE", "MAFC_NM", "SELLER_CD", "SELLER_NM", "SELLER_TOTAL", "Cart_Chk"}},
    {"Seller_Chk", {"Seller_CD", "sCheck"}},
};

class SchemaContractTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ordalo::test::makeLocalDatabase(dir / "Ordalo.mdb");
        // Only a data source is given, without the provider part the program's own connection
        // string carries.
        connection.SetConnectionString("Data Source=" + (dir / "Ordalo.mdb").string());
        query.SetConnection(&connection);
    }

    // Closing and clearing first leaves the query holding just this statement; ExecSQL runs it
    // without a result.
    void exec(const std::string& sql)
    {
        query.Close();
        query.SQL.Clear();
        query.SQL.Add(sql);
        query.ExecSQL();
    }

    TADOQuery& open(const std::string& sql)
    {
        query.Close();
        query.SQL.Clear();
        query.SQL.Add(sql);
        query.Open();
        return query;
    }

    // The first field of the first row as text, for statements that yield one value.
    std::string value(const std::string& sql) { return open(sql).Fields().at(0)->AsString(); }

    ordalo::test::TempDir dir;
    TADOConnection connection;
    TADOQuery query;
};

// Walks from the current row to the end, so it expects a freshly opened query.
std::vector<std::string> tablesOf(TADOQuery& query)
{
    std::vector<std::string> tables;
    for (; !query.Eof(); query.Next())
        tables.push_back(query.FieldByName("name").AsString());
    return tables;
}

} // namespace

TEST_F(SchemaContractTest, EveryNamedColumnExists)
{
    // Internal sqlite_ tables, such as the statistics table, are left out; the NOCASE order
    // matches the listed names.
    EXPECT_THAT(tablesOf(open("SELECT name FROM sqlite_master WHERE type = 'table' AND substr(name, 1, 7) <> 'sqlite_' "
                              "ORDER BY name COLLATE NOCASE")),
                ElementsAre("Cart", "CTG_Disp", "Disp_Goods_Group", "Goods_Info", "Goods_Master", "Seller_Chk",
                            "Seller_Info", "Seller_Info_Area", "Spc_Goods_Info"));
    // A count of exactly 1 per column means the column exists once under that spelling, whatever
    // its letter case.
    for (const auto& [table, columns] : kNamedColumns)
        for (const std::string& column : columns) {
            // Names are matched without regard to case, as the statements spell them.
            EXPECT_EQ(value("SELECT count(*) FROM pragma_table_info('" + table + "') WHERE name = '" + column
                            + "' COLLATE NOCASE"),
                      "1")
                << table << "." << column;
        }
}

TEST_F(SchemaContractTest, TicksStartFalseAndToggle)
{
    // Neither insert names sCheck or Cart_Chk, so the reads that follow show their defaults.
    exec("INSERT INTO Seller_Chk (Seller_CD) VALUES (7)");
    exec("INSERT INTO Cart (USER_CART_SEQ, GOODS_CD, SELLER_CD) VALUES (1, 1000000001, 7)");
    EXPECT_EQ(value("SELECT sCheck FROM Seller_Chk"), "0");
    EXPECT_EQ(value("SELECT Cart_Chk FROM Cart"), "0");
    EXPECT_EQ(value("SELECT count(*) FROM Seller_Chk WHERE sCheck = True"), "0");
    // NOT turns 0 into 1, so the tick toggles in place.
    exec("UPDATE Cart SET Cart_Chk = not Cart_Chk WHERE Goods_CD = 1000000001");
    EXPECT_EQ(value("SELECT count(*) FROM Cart WHERE Cart_Chk = True"), "1");
}

// Catalogue files bring every value as text; the columns decide what it becomes.
TEST_F(SchemaContractTest, CodesReadBackInTheirOwnForm)
{
    struct Case {
        const char* table;
        const char* column;
        const char* stored; // a statement value, as written
        const char* reads;
    };
    // Code columns keep text as given, "01" and "007" included, while Goods_Master_CD turns "0123"
    // into 123. Goods_CD reads 1000000123.0 back as 1000000123.
    const Case cases[] = {
        {"Goods_Info", "Goods_CD", "'1000000123'", "1000000123"},
        {"Goods_Info", "Goods_CD", "1000000123.0", "1000000123"},
        {"Goods_Info", "Seller_CD", "'7'", "7"},
        {"Goods_Info", "Goods_Status", "'01'", "01"},
        {"Goods_Info", "Goods_Status", "1", "1"},
        {"Goods_Info", "Goods_Cnt", "'12.5'", "12.5"},
        {"Goods_Info", "Last_Price", "'3500'", "3500"},
        {"Goods_Master", "Goods_Master_CD", "'0123'", "123"},
        {"Goods_Master", "CTG_CD", "'007'", "007"},
        {"Seller_Info_Area", "SELLER_BASE_AREA_CD", "'07'", "07"},
        {"Spc_Goods_Info", "SPC_Sale_Start_dt", "'20240102030405'", "20240102030405"},
        {"Spc_Goods_Info", "Goods_CD", "'1000000123'", "1000000123"},
        {"Disp_Goods_Group", "USER_GROUP_CD", "'010'", "010"},
        {"Cart", "GOODS_CD", "'2147483648'", "2147483648"},
        {"Cart", "USER_CART_SEQ", "'12'", "12"},
        {"Seller_Chk", "Seller_CD", "'30001'", "30001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column + " = " + c.stored);
        // Emptying the table first means the single-row read returns only the new row.
        exec(std::string("DELETE FROM ") + c.table);
        exec(std::string("INSERT INTO ") + c.table + " (" + c.column + ") VALUES (" + c.stored + ")");
        EXPECT_EQ(value(std::string("SELECT ") + c.column + " FROM " + c.table), c.reads);
    }
}

TEST_F(SchemaContractTest, TextComparesWithoutLetterCase)
{
    // Values stored in lower case match upper-case literals, and the column name Mono_Case matches
    // MONO_CASE.
    exec("INSERT INTO Goods_Info (Goods_CD, Mono_Chk, Object_Stock_YN, MONO_CASE) VALUES (1, 'n', 'y', 'Y')");
    EXPECT_EQ(
        value("SELECT count(*) FROM Goods_Info WHERE Mono_Chk = 'N' AND Object_Stock_YN = 'Y' AND Mono_Case = 'y'"),
        "1");
    exec("INSERT INTO CTG_Disp (CTG_CD, CTG_NM) VALUES ('etc001', '감기')");
    EXPECT_EQ(value("SELECT CTG_NM FROM Ctg_Disp WHERE CTG_CD = 'ETC001'"), "감기");
    // A function's result has no column and so no collation of its own:
    // such a comparison names the collation itself.
    EXPECT_EQ(value("SELECT count(*) FROM Ctg_Disp WHERE substr(CTG_CD, 1, 3) = 'ETC'"), "0");
    // With NOCASE named, "etc" from the stored "etc001" matches 'ETC'.
    EXPECT_EQ(value("SELECT count(*) FROM Ctg_Disp WHERE substr(CTG_CD, 1, 3) = 'ETC' COLLATE NOCASE"), "1");
}

// The planner's figures follow the indexes: a figure for an index that is gone
// or has other columns misleads the planner, an index without one is guessed at.
TEST_F(SchemaContractTest, PlannerFiguresFollowTheIndexes)
{
    // Lists each index whose sqlite_stat1 row is missing, or whose stat string has a different
    // number of blanks than the index has columns. The stat holds the row count and then one
    // figure per column, so a two-column index has two blanks.
    EXPECT_EQ(value("SELECT group_concat(name) FROM sqlite_master AS i WHERE type = 'index' AND NOT EXISTS "
                    "(SELECT 1 FROM sqlite_stat1 AS s WHERE s.tbl = i.tbl_name AND s.idx = i.name "
                    "AND length(s.stat) - length(replace(s.stat, ' ', '')) = "
                    "(SELECT count(*) FROM pragma_index_info(i.name)))"),
              "");
    // Lists statistics rows that name an index that no longer exists.
    EXPECT_EQ(value("SELECT group_concat(idx) FROM sqlite_stat1 WHERE idx NOT IN "
                    "(SELECT name FROM sqlite_master WHERE type = 'index')"),
              "");
}

TEST_F(SchemaContractTest, CatalogueTablesTakeDuplicateLines)
{
    for (const auto& [table, columns] : kNamedColumns) {
        SCOPED_TRACE(table);
        // Only the first column is given, and both inserts must succeed, so nothing rejects a
        // repeated value in it.
        const std::string insert = "INSERT INTO " + table + " (" + columns.front() + ") VALUES (1)";
        exec(insert);
        EXPECT_NO_THROW(exec(insert));
    }
}

TEST_F(SchemaContractTest, TheDeliveredFileHoldsTheNineTablesEmpty)
{
    // The file the build lays out in the program folder; the test is skipped when the build has
    // not placed it there.
    const auto delivered = std::filesystem::path(ORDALO_PROGRAM_DIR) / "Ordalo.mdb";
    if (!std::filesystem::exists(delivered))
        GTEST_SKIP() << "the program folder has not been laid out by this build";
    // The fixture's query follows this connection object, so from here value reads the delivered
    // file.
    connection.SetConnectionString("Data Source=" + delivered.string());
    for (const auto& [table, columns] : kNamedColumns)
        EXPECT_EQ(value("SELECT count(*) FROM " + table), "0") << table;
}
