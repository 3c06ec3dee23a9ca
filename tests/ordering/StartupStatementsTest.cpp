#include "LocalCatalogue.h"
#include "ordering/StartupStatements.h"

#include <gtest/gtest.h>

namespace ordalo::test {
namespace {

// The supplier list of the filter boxes over the local fixture (71 of type
// "20", 72 of type "10" with one offer listed for G1, 73 and 74 of type "30",
// 75 of type "90"), changed as each case says: per type in the order "10",
// "30", "90", "20", by name, the suppliers with an orderable offer that
// counts.
TEST(StartupStatements, SupplierListNamesTheSuppliersWithAnOfferThatCounts)
{
    struct Case {
        const char* name;
        const char* change;
        const char* group;
        const char* rows;
    };
    const Case cases[] = {
        {"the group of the listed goods", "", "G1",
         "전체공급업체/ 그룹약품/72 먼지역약품/74 지역약품/73 기타도매/75 서울약품/71"},
        {"another group: the group-bound supplier has nothing", "", "G2",
         "전체공급업체/ 먼지역약품/74 지역약품/73 기타도매/75 서울약품/71"},
        {"a group written with a quote", "", "G1' Or '1' = '1",
         "전체공급업체/ 먼지역약품/74 지역약품/73 기타도매/75 서울약품/71"},
        {"no stock left", "UPDATE Goods_Info SET Goods_Cnt = 0 WHERE Seller_CD = 75", "G1",
         "전체공급업체/ 그룹약품/72 먼지역약품/74 지역약품/73 서울약품/71"},
        {"no price", "UPDATE Goods_Info SET Last_Price = 0 WHERE Seller_CD = 75", "G1",
         "전체공급업체/ 그룹약품/72 먼지역약품/74 지역약품/73 서울약품/71"},
        {"kept in stock by order",
         "UPDATE Goods_Info SET Last_Price = 0, Goods_Cnt = 0, Object_Stock_YN = 'Y' "
         "WHERE Seller_CD = 75",
         "G1", "전체공급업체/ 그룹약품/72 먼지역약품/74 지역약품/73 기타도매/75 서울약품/71"},
        {"a supplier listed twice",
         "INSERT INTO Seller_Info (Seller_CD, Name, Seller_Type_CD) VALUES (71, '서울약품', '20')", "G1",
         "전체공급업체/ 그룹약품/72 먼지역약품/74 지역약품/73 기타도매/75 서울약품/71"},
        {"one code under two names and two types",
         "INSERT INTO Seller_Info (Seller_CD, Name, Seller_Type_CD) VALUES (73, '가나약품', '10'), (73, '지역(구)', "
         "'30')",
         "G2", "전체공급업체/ 가나약품/73 먼지역약품/74 지역(구)/73 지역약품/73 기타도매/75 서울약품/71"},
        {"a supplier without offers",
         "INSERT INTO Seller_Info (Seller_CD, Name, Seller_Type_CD) VALUES (77, '빈약품', '20')", "G1",
         "전체공급업체/ 그룹약품/72 먼지역약품/74 지역약품/73 기타도매/75 서울약품/71"},
        {"no offers at all", "DELETE FROM Goods_Info", "G1", "전체공급업체/"},
        {"no suppliers at all", "DELETE FROM Seller_Info", "G1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalCatalogue local;
        if (*c.change) {
            ASSERT_TRUE(local.exec(c.change));
        }
        EXPECT_EQ(local.rows(SupplierListSql(c.group), {"Name", "Seller_CD"}), c.rows);
    }
}

} // namespace
} // namespace ordalo::test
