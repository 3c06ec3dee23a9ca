/*
 * Tests the sample catalogue generator. It checks that the same options give the same output, that
 * out-of-range options write nothing, that every word the generator uses survives a CP949 round
 * trip, and that a generated catalogue imports completely and joins up. The helpers build options
 * with a pinned date and read the seven files back as one string, so two runs can be compared byte
 * for byte.
 */
#include "OpenDatabase.h"
#include "foundation/Cp949.h"
#include "foundation/SqlQuoting.h"
#include "refresh/CatalogueImport.h"
#include "tools/catalog/SampleCatalogue.h"
#include "tools/catalog/SampleWords.h"

#include <gtest/gtest.h>

using namespace ordalo;
using namespace ordalo::tools;
using ordalo::test::OpenDatabase;
using ordalo::test::readFile;
using ordalo::test::TempDir;

namespace {

using Rows = std::vector<std::string>;
using namespace std::chrono;

const char* const kFiles[] = {"ctg_disp.txt",    "Disp_Goods_Group.txt", "Goods_Info.txt",    "Goods_Master.txt",
                              "Seller_Info.txt", "Seller_Info_Area.txt", "Spc_Goods_Info.txt"};

// Pins today to a fixed month and year so the output is reproducible; only the day can change, and
// the sale periods follow it.
SampleCatalogueOptions options(int masters, std::uint64_t seed, unsigned day = 15)
{
    SampleCatalogueOptions o;
    o.masters = masters;
    o.seed = seed;
    o.today = year_month_day{year(2024), month(6), std::chrono::day(day)};
    return o;
}

// Joins each file's name and contents in the fixed kFiles order, so equal strings mean equal
// files.
std::string bytesOf(const std::filesystem::path& folder)
{
    std::string all;
    for (const char* name : kFiles)
        all += std::string(name) + "\n" + readFile(folder / name);
    return all;
}

// Each call writes into its own temporary folder, so the runs being compared never see each
// other's files.
std::string writeSample(const SampleCatalogueOptions& o)
{
    TempDir dir;
    std::string error;
    EXPECT_TRUE(SampleCatalogue(o).write(dir.path(), error)) << error;
    return bytesOf(dir.path());
}

} // namespace

TEST(SampleCatalogue, TheSameOptionsGiveTheSameBytes)
{
    const std::string first = writeSample(options(50, 7));
    EXPECT_EQ(writeSample(options(50, 7)), first);
    // A different seed must change the bytes, so equal output is not just an unused seed.
    EXPECT_NE(writeSample(options(50, 8)), first);
    EXPECT_NE(writeSample(options(50, 7, 16)), first); // the sale periods follow the day
}

// Zero masters, one more than kMaxMasters, and February 30 are each rejected with an error
// message, and no output folder is created.
TEST(SampleCatalogue, OptionsOutOfRangeWriteNothing)
{
    for (const SampleCatalogueOptions& o :
         {options(0, 1), options(SampleCatalogue::kMaxMasters + 1, 1),
          SampleCatalogueOptions{5, 1, year_month_day{year(2024), month(2), day(30)}}}) {
        TempDir dir;
        std::string error;
        EXPECT_FALSE(SampleCatalogue(o).write(dir / "out", error));
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(std::filesystem::exists(dir / "out"));
    }
}

// Collects the words of every product line, the awkward names and the seller word lists, and
// requires each one to convert to CP949 and back unchanged.
TEST(SampleCatalogue, EveryWordSurvivesCp949)
{
    std::vector<std::string_view> words;
    for (const ProductLine& line : ProductLines())
        for (const auto* list :
             {&line.categories, &line.stems, &line.forms, &line.standards, &line.units, &line.makers})
            words.insert(words.end(), list->begin(), list->end());
    for (const AwkwardProduct& product : AwkwardProducts())
        words.push_back(product.name);
    for (const auto* list : {&SellerPrefixes(), &SellerSuffixes(), &DeliveryMessages(), &SellerAddresses()})
        words.insert(words.end(), list->begin(), list->end());
    for (const std::string_view word : words)
        EXPECT_EQ(Cp949ToUtf8(Utf8ToCp949(word)), word);
}

// A small catalogue imported the way the main window imports it: every kind
// of row the catalogue screens and the stand-in mall rely on arrives whole.
TEST(SampleCatalogue, ImportsEndToEnd)
{
    OpenDatabase db;
    SampleCatalogue catalogue(options(20, 1));
    std::string error;
    ASSERT_TRUE(catalogue.write(db.folder(), error)) << error;
    const SampleCatalogueCounts& n = catalogue.counts();
    // With 20 masters there must be more than 60 offers, which means several suppliers offer the
    // same master.
    EXPECT_GT(n.offers, 3 * n.masters);

    // All seven files are found and imported, and then deleted.
    EXPECT_EQ(ImportProductData(
                  db.handle(), [&](const std::string& sql) { return db.exec(sql); }, db.folder()),
              7);
    for (const char* name : kFiles)
        EXPECT_FALSE(std::filesystem::exists(db.folder() / name)) << name;

    EXPECT_EQ(db.count("CTG_Disp"), n.categories);
    EXPECT_EQ(db.count("Goods_Master"), n.masters);
    EXPECT_EQ(db.count("Goods_Info"), n.offers);
    EXPECT_EQ(db.count("Seller_Info"), n.sellers);
    // The import's insert gives Seller_Chk exactly one row per seller.
    EXPECT_EQ(db.count("Seller_Chk"), n.sellers);
    EXPECT_EQ(db.count("Seller_Info_Area"), n.areas);
    EXPECT_EQ(db.count("Spc_Goods_Info"), n.specials);
    EXPECT_EQ(db.count("Disp_Goods_Group"), n.groupRows);

    // The codes join as the catalogue screens join them.
    EXPECT_EQ(db.rows("SELECT count(*) FROM Goods_Info WHERE Goods_CD <= 1000000000 OR typeof(Goods_CD) <> 'integer'"
                      " OR Goods_Master_CD NOT IN (SELECT Goods_Master_CD FROM Goods_Master)"
                      " OR Seller_CD NOT IN (SELECT Seller_CD FROM Seller_Info)"),
              Rows{"0"});
    EXPECT_EQ(db.rows("SELECT count(*) FROM Spc_Goods_Info WHERE Goods_CD NOT IN (SELECT Goods_CD FROM Goods_Info)"),
              Rows{"0"});
    EXPECT_EQ(db.rows("SELECT count(*) FROM Disp_Goods_Group WHERE Goods_CD NOT IN (SELECT Goods_CD FROM Goods_Info)"),
              Rows{"0"});
    EXPECT_EQ(db.rows("SELECT count(*) FROM Goods_Master WHERE CTG_CD NOT IN (SELECT CTG_CD FROM CTG_Disp)"),
              Rows{"0"});

    // Every code the screens test for is there.
    EXPECT_EQ(db.rows("SELECT DISTINCT substr(CTG_CD, 1, 3) FROM CTG_Disp ORDER BY rowid"),
              (Rows{"ETC", "OTC", "HTC", "GLF", "XTC", "YTC", "P01", "P03", "P05"}));
    EXPECT_EQ(db.rows("SELECT DISTINCT Seller_Type_CD FROM Seller_Info ORDER BY 1"), (Rows{"10", "20", "30", "90"}));
    EXPECT_EQ(db.rows("SELECT DISTINCT Goods_Status FROM Goods_Info ORDER BY 1"), (Rows{"00", "01"}));
    EXPECT_EQ(db.rows("SELECT DISTINCT SELLER_BASE_AREA_CD FROM Seller_Info_Area ORDER BY 1"),
              (Rows{"012", "07", "123"}));
    EXPECT_EQ(db.rows("SELECT DISTINCT Goods_Sales_Type FROM Spc_Goods_Info ORDER BY 1"), (Rows{"1", "2"}));
    EXPECT_EQ(db.rows("SELECT DISTINCT USER_GROUP_CD FROM Disp_Goods_Group ORDER BY 1"), (Rows{"A01", "A02", "B01"}));
    // A fixed instant on the options' day, in the same yyyyMMddHHmmss text form as the sale dates,
    // so the string comparisons below sort correctly. Each condition must match at least one
    // offer, which proves that the current, expired and upcoming specials all appear in the
    // sample.
    const std::string now = "'20240615120000'";
    for (const std::string& condition : std::vector<std::string>{
             "Mono_Chk = 'Y'",
             "Object_Stock_YN = 'Y' AND Goods_Cnt = 0",
             "Object_Stock_YN = 'Y' AND Last_Price = 0",
             "Goods_CD IN (SELECT Goods_CD FROM Spc_Goods_Info WHERE SPC_Sale_Start_dt <= " + now
                 + " AND SPC_Sale_End_dt >= " + now + ")",
             "Goods_CD IN (SELECT Goods_CD FROM Spc_Goods_Info WHERE SPC_Sale_End_dt < " + now + ")",
             "Goods_CD IN (SELECT Goods_CD FROM Spc_Goods_Info WHERE SPC_Sale_Start_dt > " + now + ")",
             // A type-"30" supplier that delivers to the sample pharmacy, and one that does not.
             "Seller_CD IN (SELECT SELLER_CD FROM Seller_Info_Area WHERE SELLER_BASE_AREA_CD = '07') AND Seller_CD IN "
             "(SELECT Seller_CD FROM Seller_Info WHERE Seller_Type_CD = '30')",
             "Seller_CD NOT IN (SELECT SELLER_CD FROM Seller_Info_Area WHERE SELLER_BASE_AREA_CD = '07') AND Seller_CD "
             "IN "
             "(SELECT Seller_CD FROM Seller_Info WHERE Seller_Type_CD = '30')",
         })
        EXPECT_NE(db.rows("SELECT count(*) FROM Goods_Info WHERE " + condition), Rows{"0"}) << condition;

    // Names that need quoting or CP949's extension arrive as they were made.
    for (const AwkwardProduct& product : AwkwardProducts())
        EXPECT_EQ(db.rows("SELECT count(*) FROM Goods_Master WHERE Goods_NM = " + QuotedSql(product.name)), Rows{"1"})
            << product.name;
}
