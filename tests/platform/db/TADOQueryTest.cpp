#include "LocalDbTest.h"

#include "platform/db/EDatabaseError.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

class QueryTest : public LocalDbTest {
protected:
    void SetUp() override
    {
        LocalDbTest::SetUp();
        // Two lines of supplier 7 alike but for their number and goods, one of supplier 9.
        exec("INSERT INTO Cart (USER_CART_SEQ, GOODS_CD, Goods_NM, LAST_PRICE, ORDER_QTY, BUY_PRICE, SELLER_CD, SELLER_NM)"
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
    EXPECT_THROW(query.FieldByName("PrType"), EDatabaseError);

    query.Close();
    open(query, "SELECT * FROM Cart ORDER BY USER_CART_SEQ");
    EXPECT_FALSE(query.IsEmpty());
    EXPECT_EQ(query.RecordCount(), 3);
    EXPECT_EQ(query.RecNo(), 1);
    EXPECT_FALSE(query.Eof());
}

TEST_F(QueryTest, WalksTheRowsWithFirstNextPriorLast)
{
    TADOQuery query;
    open(query, "SELECT * FROM Cart ORDER BY USER_CART_SEQ");
    std::vector<std::string> walked;
    for (query.First(); !query.Eof(); query.Next())
        walked.push_back(query.FieldByName("USER_CART_SEQ").AsString() + "@" + std::to_string(query.RecNo()));
    EXPECT_THAT(walked, ElementsAre("11@1", "12@2", "13@3"));
    // Next on the last row sets Eof without moving.
    EXPECT_EQ(query.RecNo(), 3);

    query.Prior();
    EXPECT_EQ(query.RecNo(), 2);
    EXPECT_FALSE(query.Bof());
    query.Prior();
    query.Prior();
    EXPECT_TRUE(query.Bof());
    EXPECT_EQ(query.RecNo(), 1);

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
    open(query, "SELECT NULL AS NoValue, CAST(1000000123 AS REAL) AS WholeReal, 12.5 AS Half, '01' AS Status,"
                " 1 AS Ticked, 0 AS Unticked, 'abc' AS Word, ' 42 ' AS NumberText, -2.5 AS Negative");
    struct Case {
        const char* field;
        std::string asString;
        std::int64_t asInteger;
        double asFloat;
        bool asBoolean;
        bool isNull;
    };
    const Case cases[] = {
        {"NoValue", "", 0, 0.0, false, true},
        {"WholeReal", "1000000123", 1000000123, 1000000123.0, true, false},
        {"Half", "12.5", 13, 12.5, true, false},
        {"Status", "01", 1, 1.0, true, false},
        {"Ticked", "1", 1, 1.0, true, false},
        {"Unticked", "0", 0, 0.0, false, false},
        {"Word", "abc", 0, 0.0, false, false},
        {"NumberText", " 42 ", 42, 42.0, true, false},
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
    EXPECT_EQ(&query.FieldByName("wholereal"), &query.FieldByName("WHOLEREAL"));
}

TEST_F(QueryTest, DisplayFormatShowsThousands)
{
    TADOQuery query;
    query.AddField("Price_T").DisplayFormat = "#,##0";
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
    open(query, "SELECT USER_CART_SEQ, GOODS_CD, CAST(SELLER_CD AS REAL) AS Seller_CD, Goods_NM FROM Cart ORDER BY USER_CART_SEQ");
    struct Case {
        const char* field;
        TVariant value;
        bool found;
        int recNo;
    };
    const Case cases[] = {
        {"GOODS_CD", TVariant("1000000002"), true, 2},  // a number given as text
        {"Seller_CD", TVariant(9), true, 3},            // a whole number against a double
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
    EXPECT_FALSE(query.Locate("GOODS_CD", TVariant(1000000001)));
}

TEST_F(QueryTest, DeclaredFieldsMustBeInTheResult)
{
    TADOQuery query("sqlMain");
    query.AddField("Goods_NM");
    query.AddField("SCnt", TFieldType::Float).DisplayFormat = "#,##0";
    try {
        open(query, "SELECT Goods_NM FROM Cart");
        FAIL() << "opened without SCnt";
    } catch (const EDatabaseError& error) {
        EXPECT_THAT(error.what(), HasSubstr("sqlMain: 'SCnt' 필드가 없습니다."));
    }
    EXPECT_FALSE(query.Active());

    query.Close();
    open(query, "SELECT Goods_NM, Sum(ORDER_QTY) AS scnt FROM Cart GROUP BY Goods_NM ORDER BY Goods_NM");
    EXPECT_EQ(query.FieldByName("SCnt").AsInteger(), 4);
    EXPECT_EQ(query.FieldByName("Goods_NM").AsString(), "감기약");
}

TEST_F(QueryTest, CalculatedFieldsAreFilledForEveryRowAndAfterAPost)
{
    TADOQuery query;
    TField& juChk = query.AddCalculatedField("JuChk");
    int calls = 0;
    query.OnCalcFields = [&](TADOQuery& dataSet) {
        ++calls;
        dataSet.FieldByName("JuChk").SetAsString(dataSet.FieldByName("BUY_PRICE").AsFloat() >= 1000 ? "가능" : "불가");
    };
    open(query, "SELECT * FROM Cart ORDER BY USER_CART_SEQ");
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
    EXPECT_EQ(juChk.AsString(), "가능");
    EXPECT_EQ(query.Fields().size(), 15u);
}
