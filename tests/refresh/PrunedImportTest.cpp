#include "OpenDatabase.h"
#include "ordering/GoodsListStatements.h"
#include "ordering/MallReplyStatements.h"
#include "refresh/CatalogueImport.h"
#include "tools/catalog/SampleCatalogue.h"

#include <gtest/gtest.h>

#include <functional>

using namespace ordalo;
using ordalo::test::OpenDatabase;

namespace {

using Rows = std::vector<std::string>;

// Every table of the database with every row and its rowid, the planner's
// figures and the schema (the indexes dropped and built again included).
Rows everything(OpenDatabase& db)
{
    Rows all = db.rows("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name");
    for (const std::string& table : db.rows("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
        all.push_back("table " + table);
        const Rows rows = db.rows("SELECT rowid, * FROM \"" + table + "\" ORDER BY rowid");
        all.insert(all.end(), rows.begin(), rows.end());
    }
    return all;
}

void writeCatalogue(const std::filesystem::path& folder, int masters, std::uint64_t seed)
{
    std::string error;
    ASSERT_TRUE(tools::SampleCatalogue({.masters = masters, .seed = seed}).write(folder, error)) << error;
}

// A database holding an earlier catalogue (its rows stay where a file is
// missing), with the files of a new one beside it, changed as the case says.
struct Folder {
    explicit Folder(const std::function<void(OpenDatabase&)>& change)
    {
        writeCatalogue(db.folder(), 40, 2);
        ImportProductData(db.handle(), exec(), db.folder());
        writeCatalogue(db.folder(), 150, 1);
        change(db);
    }

    ExecStatement exec()
    {
        return [this](const std::string& sql) { return db.exec(sql); };
    }

    OpenDatabase db;
};

} // namespace

// The start-up's import with the prune folded in leaves every table, row for
// row, as the import followed by the prune and the hub goods marked again
// leaves it: whichever files come, whichever pharmacy signs in.
TEST(PrunedImport, LeavesTheTablesOfAnImportThenAPrune)
{
    struct Case {
        const char* name;
        std::string group, area;
        std::function<void(OpenDatabase&)> change;
    };
    const auto remove = [](const char* file) {
        return [file](OpenDatabase& db) { std::filesystem::remove(db.folder() / file); };
    };
    const std::vector<Case> cases = {
        {"the whole catalogue", std::string(tools::kSamplePharmacyGroup), std::string(tools::kSamplePharmacyArea),
         [](OpenDatabase&) {}},
        {"no offers' file: the earlier offers are pruned", "A01", "07", remove("Goods_Info.txt")},
        {"no special prices' file", "A01", "07", remove("Spc_Goods_Info.txt")},
        {"no areas' file: the earlier areas decide", "A01", "012", remove("Seller_Info_Area.txt")},
        {"no suppliers' file", "B01", "123", remove("Seller_Info.txt")},
        {"no groups' file", "B01", "07", remove("Disp_Goods_Group.txt")},
        {"offers that do not fit their table", "A01", "07",
         [](OpenDatabase& db) { db.writeCatalogueFile("Goods_Info.txt", "Goods_CD,Colour\r\n1,red\r\n"); }},
        {"a pharmacy outside every area", "A02", "999", [](OpenDatabase&) {}},
        {"a pharmacy without a display group: nothing pruned", "", "07", [](OpenDatabase&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> prune = PruneSql(c.group, c.area);
        std::vector<std::string> hubGoods;
        for (int code = 1000000001; code <= 1000000400; code += 7)
            hubGoods.push_back(std::to_string(code));

        Folder folded(c.change);
        const int files =
            ImportProductData(folded.db.handle(), folded.exec(), folded.db.folder(), {prune, MonoCasesSql(hubGoods)});

        // Apart: each code marked on its own, as the sign-in marks them.
        Folder apart(c.change);
        EXPECT_EQ(ImportProductData(apart.db.handle(), apart.exec(), apart.db.folder()), files);
        for (const std::string& code : hubGoods)
            EXPECT_TRUE(apart.db.exec(*MonoCaseSql(code))) << code;
        const Rows unpruned = everything(apart.db);
        for (const std::string& sql : prune)
            EXPECT_TRUE(apart.db.exec(sql)) << sql;

        EXPECT_EQ(everything(folded.db), everything(apart.db));
        // The prune had something to delete wherever it ran.
        EXPECT_EQ(everything(apart.db) != unpruned, !prune.empty());
    }
}
