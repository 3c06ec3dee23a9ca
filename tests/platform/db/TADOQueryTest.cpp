/*
 * Checks how a TADOQuery reads data. It covers closed, empty and open states, moving over rows,
 * reading one value as text, integer, float or boolean, loading each kind of engine value, and
 * reopening over results of very different sizes. Rows are loaded when the query opens and stay as
 * loaded until Requery. Locate compares numbers by value, declared fields must appear in the
 * result, display formats shape DisplayText, and OnCalcFields fills calculated fields for each
 * row. The fixture seeds three Cart lines: 11 and 12 of supplier 7, and 13 of supplier 9.
 */
#include "LocalDbTest.h"
#include "platform/db/EDatabaseError.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

class QueryTest : public LocalDbTest {
protected:
    void SetUp() override
    {
        LocalDbTest::SetUp();
        // Two lines of supplier 7 alike but for their number and goods, one of supplier 9.
        exec("INSERT INTO Cart (USER_CART_SEQ, GOODS_CD, Goods_NM, LAST_PRICE, ORDER_QTY, BUY_PRICE, SELLER_CD, "
             "SELLER_NM)"
             " VALUES (11, 1000000001, '감기약', 500, 2, 1000, 7, '가나약품'),"
             "        (12, 1000000002, '감기약', 500, 2, 1000, 7, '가나약품'),"
             "        (13, 1000000003, '소화제', 300, 1, 300, 9, '다라상사')");
    }
};

} // namespace

TEST_F(QueryTest, ClosedEmptyAndOpenAreToldApart)
{
    TADOQuery query("sqlCart");
    query.SetConnection(&connection);
    EXPECT_FALSE(query.Active());
    EXPECT_TRUE(query.IsEmpty());
    EXPECT_TRUE(query.Eof());
    EXPECT_EQ(query.RecNo(), 0);
    // RecordCount and First need an open query and throw, while the state checks above answer
    // without one.
    EXPECT_THROW(query.RecordCount(), EDatabaseError);
    EXPECT_THROW(query.First(), EDatabaseError);
    // A field of a closed query reads as no value, whatever its name.
    EXPECT_EQ(query.FieldByName("PrType").AsString(), "");
    EXPECT_TRUE(query.FieldByName("PrType").IsNull());
    EXPECT_EQ(query.FieldByName("lPrice").AsInteger(), 0);

    open(query, "SELECT * FROM Cart WHERE SELLER_CD = 1");
    EXPECT_TRUE(query.Active());
    EXPECT_TRUE(query.IsEmpty());
    EXPECT_EQ(query.RecordCount(), 0);
    EXPECT_TRUE(query.Eof());
    EXPECT_TRUE(query.FieldByName("Goods_NM").IsNull());
    // Once the query is open, a name missing from the result throws, unlike on the closed query
    // above.
    EXPECT_THROW(query.FieldByName("PrType"), EDatabaseError);

    query.Close();
    open(query, "SELECT * FROM Cart ORDER BY USER_CART_SEQ");
    EXPECT_FALSE(query.IsEmpty());
    EXPECT_EQ(query.RecordCount(), 3);
    // With rows present, opening puts the query on row 1.
    EXPECT_EQ(query.RecNo(), 1);
    EXPECT_FALSE(query.Eof());
}

TEST_F(QueryTest, WalksTheRowsWithFirstNextPriorLast)
{
    TADOQuery query;
    open(query, "SELECT * FROM Cart ORDER BY USER_CART_SEQ");
    std::vector<std::string> walked;
    // Each visited row is recorded as number@RecNo.
    for (query.First(); !query.Eof(); query.Next())
        walked.push_back(query.FieldByName("USER_CART_SEQ").AsString() + "@" + std::to_string(query.RecNo()));
    EXPECT_THAT(walked, ElementsAre("11@1", "12@2", "13@3"));
    // Next on the last row sets Eof without moving.
    EXPECT_EQ(query.RecNo(), 3);

    query.Prior();
    EXPECT_EQ(query.RecNo(), 2);
    EXPECT_FALSE(query.Bof());
    query.Prior();
    // Prior on row 1 does not move; it sets Bof instead.
    query.Prior();
    EXPECT_TRUE(query.Bof());
    EXPECT_EQ(query.RecNo(), 1);

    // Last also sets Eof, and field names match in any case.
    query.Last();
    EXPECT_TRUE(query.Eof());
    EXPECT_EQ(query.FieldByName("user_cart_seq").AsInteger(), 13);

    query.SetRecNo(2);
    EXPECT_EQ(query.FieldByName("GOODS_CD").AsString(), "1000000002");
    query.SetRecNo(9); // outside the rows: nothing moves
    EXPECT_EQ(query.RecNo(), 2);
}

TEST_F(QueryTest, ValuesReadAsTheProgramReadsThem)
{
    TADOQuery query;
    open(query,
         "SELECT NULL AS NoValue, CAST(1000000123 AS REAL) AS WholeReal, 12.5 AS Half, '01' AS Status,"
         " 1 AS Ticked, 0 AS Unticked, 'abc' AS Word, ' 42 ' AS NumberText, -2.5 AS Negative");
    struct Case {
        const char* field;
        std::string asString;
        std::int64_t asInteger;
        double asFloat;
        bool asBoolean;
        bool isNull;
    };
    // Integer reading rounds halves away from zero, so 12.5 gives 13 and -2.5 gives -3. Text is
    // read as a number after blanks are dropped, so ' 42 ' gives 42 and '01' gives 1, while 'abc'
    // gives 0. The boolean is true for any non-zero number. A real holding a whole number prints
    // without a fraction.
    const Case cases[] = {
        {"NoValue", "", 0, 0.0, false, true},        {"WholeReal", "1000000123", 1000000123, 1000000123.0, true, false},
        {"Half", "12.5", 13, 12.5, true, false},     {"Status", "01", 1, 1.0, true, false},
        {"Ticked", "1", 1, 1.0, true, false},        {"Unticked", "0", 0, 0.0, false, false},
        {"Word", "abc", 0, 0.0, false, false},       {"NumberText", " 42 ", 42, 42.0, true, false},
        {"Negative", "-2.5", -3, -2.5, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        TField& field = query.FieldByName(c.field);
        EXPECT_EQ(field.AsString(), c.asString);
        EXPECT_EQ(field.AsInteger(), c.asInteger);
        EXPECT_DOUBLE_EQ(field.AsFloat(), c.asFloat);
        EXPECT_EQ(field.AsBoolean(), c.asBoolean);
        EXPECT_EQ(field.IsNull(), c.isNull);
    }
    // Names match in any case and lead to the one TField object.
    EXPECT_EQ(&query.FieldByName("wholereal"), &query.FieldByName("WHOLEREAL"));
}

TEST_F(QueryTest, EveryValueLoadsAsTheEngineHoldsIt)
{
    TADOQuery query;
    open(query,
         "SELECT NULL AS NoValue, '' AS EmptyText, x'00ff41' AS Bytes, zeroblob(0) AS EmptyBlob,"
         " 9223372036854775807 AS Largest, -9223372036854775807 - 1 AS Smallest, 1e308 AS Huge,"
         " -0.125 AS Fraction, '감기약 500mg' AS Name, hex(zeroblob(150000)) AS LongText");
    // The Bytes literal is split after \xff so that A is not read as a further hex digit of that
    // escape. Smallest is written as minus the largest value minus one, because the digits
    // 9223372036854775808 alone exceed the largest SQLite integer. For LongText, hex writes two
    // characters per byte, so 150000 zero bytes become 300000 '0' characters.
    const std::pair<const char*, TVariant> cases[] = {
        {"NoValue", TVariant()},
        {"EmptyText", TVariant(std::string())},
        {"Bytes",
         TVariant(std::string("\0\xff"
                              "A",
                              3))},
        {"EmptyBlob", TVariant(std::string())},
        {"Largest", TVariant(std::numeric_limits<std::int64_t>::max())},
        {"Smallest", TVariant(std::numeric_limits<std::int64_t>::min())},
        {"Huge", TVariant(1e308)},
        {"Fraction", TVariant(-0.125)},
        {"Name", TVariant("감기약 500mg")},
        {"LongText", TVariant(std::string(300000, '0'))},
    };
    for (const auto& [field, value] : cases)
        EXPECT_EQ(query.FieldByName(field).Value(), value) << field;
}

TEST_F(QueryTest, EachOpeningLoadsItsOwnRows)
{
    // One query opened again and again over results larger and smaller than
    // the one before, as a list is opened again for each search: rows of
    // every length, some long enough to have a block of their own.
    struct Case {
        // How many rows the statement must return; 0 checks an empty result.
        int rows;
        int longEvery; // every so many rows one is 40 000 bytes long; 0: none
    };
    // The sizes shrink and grow in turn, so each opening must replace the rows of the one before,
    // not add to them.
    const Case cases[] = {{5000, 0}, {3, 0}, {20000, 997}, {0, 0}, {1, 1}, {700, 7}, {1, 0}};
    const auto name = [](int n, int longEvery) {
        // With longEvery 997, row 997 is 40000 x long and row 151 is 1 long (151 % 150); with
        // longEvery 0 no row is long.
        const std::size_t length = longEvery != 0 && n % longEvery == 0 ? 40000 : static_cast<std::size_t>(n % 150);
        return std::to_string(n) + ":" + std::string(length, 'x');
    };
    TADOQuery query;
    for (const Case& c : cases) {
        SCOPED_TRACE("rows " + std::to_string(c.rows) + ", long every " + std::to_string(c.longEvery));
        query.Close();
        // The recursive count yields 1 from its first SELECT even for 0 rows, so the final WHERE i
        // <= rows is what leaves no rows in that case. The x text comes from 20000 zero bytes:
        // their 40000 hex zeros each become xx, and substr cuts the result to the length name()
        // computes.
        open(query,
             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(c.rows)
                 + ") SELECT i AS No, i || ':' || substr(replace(hex(zeroblob(20000)), '0', 'xx'), 1,"
                   " CASE WHEN "
                 + std::to_string(c.longEvery) + " <> 0 AND i % " + std::to_string(c.longEvery)
                 + " = 0 THEN 40000 ELSE i % 150 END) AS Name, i * 0.5 AS Half FROM n WHERE i <= "
                 + std::to_string(c.rows));
        ASSERT_EQ(query.RecordCount(), c.rows);
        int n = 0;
        // The walk starts where opening left the query, on row 1.
        for (; !query.Eof(); query.Next()) {
            ++n;
            ASSERT_EQ(query.FieldByName("No").AsInteger(), n);
            ASSERT_EQ(query.FieldByName("Name").AsString(), name(n, c.longEvery));
            ASSERT_EQ(query.FieldByName("Half").AsFloat(), n * 0.5);
        }
        EXPECT_EQ(n, c.rows);
    }
}

TEST_F(QueryTest, DisplayFormatShowsThousands)
{
    TADOQuery query;
    query.AddField("Price_T").DisplayFormat = "#,##0";
    // 999.5 rounds to 1,000 under the format, and the NULL row shows empty text.
    open(query, "SELECT 1234567 AS Price_T UNION ALL SELECT NULL UNION ALL SELECT 999.5");
    std::vector<std::string> shown;
    for (; !query.Eof(); query.Next())
        shown.push_back(query.FieldByName("Price_T").DisplayText());
    EXPECT_THAT(shown, ElementsAre("1,234,567", "", "1,000"));
}

TEST_F(QueryTest, LoadedRowsStayUntilRequery)
{
    TADOQuery query;
    open(query, "SELECT * FROM Cart ORDER BY USER_CART_SEQ");
    query.Next();
    // The table changes after the rows were loaded; the query's rows do not.
    exec("DELETE FROM Cart WHERE USER_CART_SEQ = 13");
    exec("INSERT INTO Cart (USER_CART_SEQ, SELLER_CD) VALUES (10, 9)");
    // The walk over the loaded rows is not disturbed.
    EXPECT_EQ(query.RecordCount(), 3);
    query.Last();
    EXPECT_EQ(query.FieldByName("USER_CART_SEQ").AsInteger(), 13);

    query.Requery();
    EXPECT_EQ(query.RecordCount(), 3);
    EXPECT_EQ(query.RecNo(), 1);
    EXPECT_EQ(query.FieldByName("USER_CART_SEQ").AsInteger(), 10);
}

TEST_F(QueryTest, LocateComparesNumbersAsNumbersAndKeepsThePlaceWhenNotFound)
{
    TADOQuery query;
    // Seller_CD is cast to REAL so that the lookups compare whole numbers and text against
    // doubles.
    open(query,
         "SELECT USER_CART_SEQ, GOODS_CD, CAST(SELLER_CD AS REAL) AS Seller_CD, Goods_NM FROM Cart ORDER BY "
         "USER_CART_SEQ");
    struct Case {
        const char* field;
        TVariant value;
        bool found;
        int recNo;
    };
    // The cases run in order, and a miss leaves the query where the last hit put it, row 3. Text
    // is trimmed and read as a number for numeric columns, so " 7 " finds 7.0. Text is matched
    // whole, so 소화 does not find 소화제. Text that is not a number, and a missing value, find
    // nothing.
    const Case cases[] = {
        {"GOODS_CD", TVariant("1000000002"), true, 2}, // a number given as text
        {"Seller_CD", TVariant(9), true, 3},           // a whole number against a double
        {"Seller_CD", TVariant(" 7 "), true, 1},
        {"GOODS_CD", TVariant(1000000003.0), true, 3},
        {"Goods_NM", TVariant("소화제"), true, 3},
        {"GOODS_CD", TVariant("1000000009"), false, 3}, // not found: the place is kept
        {"Goods_NM", TVariant("소화"), false, 3},
        {"Seller_CD", TVariant("abc"), false, 3},
        {"Seller_CD", TVariant(), false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + "=" + c.value.AsString());
        EXPECT_EQ(query.Locate(c.field, c.value), c.found);
        EXPECT_EQ(query.RecNo(), c.recNo);
    }
    query.Close();
    // On a closed query Locate returns false instead of throwing.
    EXPECT_FALSE(query.Locate("GOODS_CD", TVariant(1000000001)));
}

TEST_F(QueryTest, DeclaredFieldsMustBeInTheResult)
{
    TADOQuery query("sqlMain");
    query.AddField("Goods_NM");
    // SCnt is declared as a float with a display format, and the result must still supply it.
    query.AddField("SCnt", TFieldType::Float).DisplayFormat = "#,##0";
    try {
        open(query, "SELECT Goods_NM FROM Cart");
        FAIL() << "opened without SCnt";
    } catch (const EDatabaseError& error) {
        // The message begins with the query's name.
        EXPECT_THAT(error.what(), HasSubstr("sqlMain: 'SCnt' 필드가 없습니다."));
    }
    EXPECT_FALSE(query.Active());

    query.Close();
    // The alias scnt fills the declared SCnt, since names match in any case; 감기약 sorts first and
    // sums 2 + 2 = 4.
    open(query, "SELECT Goods_NM, Sum(ORDER_QTY) AS scnt FROM Cart GROUP BY Goods_NM ORDER BY Goods_NM");
    EXPECT_EQ(query.FieldByName("SCnt").AsInteger(), 4);
    EXPECT_EQ(query.FieldByName("Goods_NM").AsString(), "감기약");
}

TEST_F(QueryTest, CalculatedFieldsAreFilledForEveryRowAndAfterAPost)
{
    TADOQuery query;
    // The reference is read after the open and the post, and each read gives the current row's
    // value.
    TField& juChk = query.AddCalculatedField("JuChk");
    int calls = 0;
    query.OnCalcFields = [&](TADOQuery& dataSet) {
        ++calls;
        dataSet.FieldByName("JuChk").SetAsString(dataSet.FieldByName("BUY_PRICE").AsFloat() >= 1000 ? "가능" : "불가");
    };
    open(query, "SELECT * FROM Cart ORDER BY USER_CART_SEQ");
    // OnCalcFields ran once for each loaded row while opening.
    EXPECT_EQ(calls, 3);
    std::vector<std::string> marks;
    for (; !query.Eof(); query.Next())
        marks.push_back(juChk.AsString());
    EXPECT_THAT(marks, ElementsAre("가능", "가능", "불가"));
    // A calculated field cannot be set outside the calculation.
    EXPECT_THROW(juChk.SetAsString("x"), EDatabaseError);

    query.Edit();
    query.FieldByName("BUY_PRICE").SetAsInteger(1200);
    query.Post();
    // The post ran the calculation again, and 1200 is at least 1000.
    EXPECT_EQ(juChk.AsString(), "가능");
    // JuChk is counted once alongside the result's columns.
    EXPECT_EQ(query.Fields().size(), 15u);
}
