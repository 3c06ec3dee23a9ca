#include "refresh/CatalogueImport.h"

#include "foundation/FileNames.h"
#include "foundation/MD_Const.h"
#include "foundation/ScreenHooks.h"
#include "foundation/Strings.h"
#include "platform/db/ScopedTransaction.h"
#include "refresh/AppendTextTable.h"
#include "refresh/DeferredIndexes.h"

#include <algorithm>
#include <vector>

namespace ordalo {
namespace {

// One step per catalogue table, in the order of kCatalogueTables and
// kCatalogueFiles.
struct CatalogueStep {
    // The columns of the step's append; empty for "SELECT *", which takes
    // every column of the file.
    std::vector<AppendColumn> columns;
    const char* fixUp; // nullptr when the step has none
};

// The goods codes of "Goods_Info.txt" are the full codes less this.
constexpr std::int64_t kGoodsCodeBase = 1000000000;

const std::array<CatalogueStep, kCatalogueTables.size()>& catalogueSteps()
{
    static const std::array<CatalogueStep, kCatalogueTables.size()> steps = {{
        // ctg_disp.txt
        {{{"CTG_CD"}, {"CTG_NM"}, {"CTG_Level"}}, nullptr},
        // Disp_Goods_Group.txt
        {{{"USER_GROUP_CD"}, {"Goods_CD"}}, nullptr},
        // Goods_Info.txt
        {{{"Goods_CD", kGoodsCodeBase},
          {"Goods_Master_CD"},
          {"Seller_CD"},
          {"Last_Price"},
          {"Goods_Status"},
          {"Goods_Cnt"},
          {"Sale_Price_Cnt"},
          {"Object_Stock_YN"},
          {"Min_Order_Cnt"},
          {"Mono_Chk"}},
         " Update Goods_Info Set Goods_Status = '0' || Goods_Status Where length(Goods_Status) < 2 "},
        {{}, nullptr}, // Goods_Master.txt
        {{}, nullptr}, // Seller_Info.txt
        // Seller_Info_Area.txt
        {{{"SELLER_CD"}, {"SELLER_BASE_AREA_CD"}, {"SELLER_BASE_TYPE_CD"}},
         " Update Seller_Info_Area Set SELLER_BASE_AREA_CD = '0' || SELLER_BASE_AREA_CD "
         "Where length(SELLER_BASE_AREA_CD) < 3 "},
        {{}, nullptr}, // Spc_Goods_Info.txt
    }};
    return steps;
}

bool isPruned(std::string_view table)
{
    return std::find(kPrunedTables.begin(), kPrunedTables.end(), table) != kPrunedTables.end();
}

// New suppliers get one unticked row each. A supplier listed twice in
// Seller_Info still gets one row, and a line without a supplier code none:
// Seller_Chk outlives the run, and such rows would pile up import after import.
constexpr const char* kCompleteSellerChk =
    " Insert Into Seller_Chk (SELLER_CD) Select Distinct a.Seller_CD From Seller_Info as a "
    "Left Join Seller_Chk as b  On a.Seller_CD = b.Seller_CD Where b.Seller_CD Is Null And a.Seller_CD Is Not Null ";

void showWait(int position)
{
    screen::ShowWait(kImportWaitCaption, kImportWaitMax, position);
}

std::optional<std::filesystem::path> catalogueFile(const std::filesystem::path& dbDir, std::string_view name)
{
    const std::optional<std::filesystem::path> file = FindFileNoCase(dbDir, name);
    std::error_code ec;
    if (file && std::filesystem::is_regular_file(*file, ec))
        return file;
    return std::nullopt;
}

} // namespace

std::string DeleteAllSql(std::string_view table)
{
    return " Delete From " + std::string(table) + " ";
}

void RemoveCatalogueFiles(const std::filesystem::path& folder)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> found;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const bool catalogue = std::any_of(kCatalogueFiles.begin(), kCatalogueFiles.end(),
                                           [&](std::string_view file) { return EqualsNoCase(name, file); });
        std::error_code statusError;
        if (catalogue && !fs::is_directory(it->symlink_status(statusError)))
            found.push_back(it->path());
    }
    for (const fs::path& file : found)
        fs::remove(file, ec);
}

void ResetLocalData(const ExecStatement& exec, const std::function<void()>& closeConnection, const CompactFile& compact,
                    const std::filesystem::path& dbDir)
{
    exec(DeleteAllSql("Cart"));
    for (const std::string_view table : kCatalogueTables)
        exec(DeleteAllSql(table));
    closeConnection();
    const std::string database = FileInFolder(dbDir, kDatabaseFile).string();
    compact(database, database);
}

int ImportProductData(sqlite3* db, const ExecStatement& exec, const std::filesystem::path& dbDir,
                      const CatalogueFollowUp& followUp)
{
    int position = 0;
    showWait(position);
    screen::ProcessMessages();
    std::vector<std::filesystem::path> found;
    {
        // One transaction: a start-up cut short finds the tables as they were
        // and the files still there; and one commit writes the catalogue
        // once instead of once per file.
        ScopedTransaction transaction(db);
        // The indexes of the pruned tables wait for the prune; outside a
        // transaction they would stay dropped if the program ended meanwhile.
        std::vector<DeferredIndexes> held;
        // The tables the prune reads first, then those it deletes from.
        for (const bool pruned : {false, true})
            for (std::size_t i = 0; i < kCatalogueTables.size(); ++i) {
                const std::string table(kCatalogueTables[i]);
                const CatalogueStep& step = catalogueSteps()[i];
                const std::optional<std::filesystem::path> file = catalogueFile(dbDir, kCatalogueFiles[i]);
                if (isPruned(table) != pruned || !file)
                    continue;
                found.push_back(*file);
                exec(DeleteAllSql(table));
                if (pruned && transaction.isOpen())
                    held.emplace_back().Defer(db, table);
                const AppendResult appended = AppendTextTable(db, table, *file, step.columns);
                if (!appended.ok && DebugMode)
                    screen::ShowMessage(appended.error);
                if (step.fixUp)
                    exec(step.fixUp);
                showWait(++position);
                screen::ProcessMessages();
            }
        for (const std::string& sql : followUp.prune)
            exec(sql);
        if (followUp.marks)
            exec(*followUp.marks);
        // A table kept without its indexes would stay so: rather nothing at all.
        const bool restored =
            std::all_of(held.begin(), held.end(), [](DeferredIndexes& indexes) { return indexes.Restore(); });
        if (restored) {
            exec(kCompleteSellerChk);
            transaction.commit();
        }
    }
    for (const std::filesystem::path& file : found) {
        std::error_code ec;
        std::filesystem::remove(file, ec);
    }
    screen::HideWait();
    return position;
}

} // namespace ordalo
