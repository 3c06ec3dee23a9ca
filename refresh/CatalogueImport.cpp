#include "refresh/CatalogueImport.h"

#include "foundation/MD_Const.h"
#include "foundation/Text.h"
#include "foundation/ScreenHooks.h"
#include "refresh/AppendTextTable.h"

#include <vector>

namespace ordalo {
namespace {

struct CatalogueStep {
    const char* file;
    const char* table;
    const char* emptyTable;
    // The columns of the step's append; empty for "SELECT *", which takes
    // every column of the file.
    std::vector<AppendColumn> columns;
    const char* fixUp; // nullptr when the step has none
};

// The goods codes of "Goods_Info.txt" are the full codes less this.
constexpr std::int64_t kGoodsCodeBase = 1000000000;

const std::vector<CatalogueStep>& catalogueSteps()
{
    static const std::vector<CatalogueStep> steps = {
        {"ctg_disp.txt", "ctg_disp", " Delete From Ctg_Disp ",
         {{"CTG_CD"}, {"CTG_NM"}, {"CTG_Level"}}, nullptr},
        {"Disp_Goods_Group.txt", "Disp_Goods_Group", " Delete From Disp_Goods_Group ",
         {{"USER_GROUP_CD"}, {"Goods_CD"}}, nullptr},
        {"Goods_Info.txt", "Goods_Info", " Delete From Goods_Info ",
         {{"Goods_CD", kGoodsCodeBase}, {"Goods_Master_CD"}, {"Seller_CD"}, {"Last_Price"}, {"Goods_Status"},
          {"Goods_Cnt"}, {"Sale_Price_Cnt"}, {"Object_Stock_YN"}, {"Min_Order_Cnt"}, {"Mono_Chk"}},
         " Update Goods_Info Set Goods_Status = '0' || Goods_Status Where length(Goods_Status) < 2 "},
        {"Goods_Master.txt", "Goods_Master", " Delete From Goods_Master ", {}, nullptr},
        {"Seller_Info.txt", "Seller_Info", " Delete From Seller_Info ", {}, nullptr},
        {"Seller_Info_Area.txt", "Seller_Info_Area", " Delete From Seller_Info_Area ",
         {{"SELLER_CD"}, {"SELLER_BASE_AREA_CD"}, {"SELLER_BASE_TYPE_CD"}},
         " Update Seller_Info_Area Set SELLER_BASE_AREA_CD = '0' || SELLER_BASE_AREA_CD "
         "Where length(SELLER_BASE_AREA_CD) < 3 "},
        {"Spc_Goods_Info.txt", "Spc_Goods_Info", " Delete From Spc_Goods_Info ", {}, nullptr},
    };
    return steps;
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

std::optional<std::filesystem::path> catalogueFile(const std::filesystem::path& dbDir, const char* name)
{
    const std::optional<std::filesystem::path> file = FindFileNoCase(dbDir, name);
    std::error_code ec;
    if (file && std::filesystem::is_regular_file(*file, ec))
        return file;
    return std::nullopt;
}

} // namespace

void ResetLocalData(const ExecStatement& exec, const std::function<void()>& closeConnection,
                    const CompactFile& compact, const std::filesystem::path& dbDir)
{
    for (const char* sql : {" Delete From Cart ", " Delete From Ctg_Disp ", " Delete From Disp_Goods_Group ",
                            " Delete From Goods_Info ", " Delete From Goods_Master ", " Delete From Seller_Info ",
                            " Delete From Seller_Info_Area ", " Delete From Spc_Goods_Info "})
        exec(sql);
    closeConnection();
    const std::string database = FileInFolder(dbDir, "Ordalo.mdb").string();
    compact(database, database);
}

int ImportProductData(sqlite3* db, const ExecStatement& exec, const std::filesystem::path& dbDir)
{
    int position = 0;
    showWait(position);
    screen::ProcessMessages();
    for (const CatalogueStep& step : catalogueSteps()) {
        const std::optional<std::filesystem::path> file = catalogueFile(dbDir, step.file);
        if (!file)
            continue;
        exec(step.emptyTable);
        const AppendResult appended = AppendTextTable(db, step.table, *file, step.columns);
        if (!appended.ok && DebugMode)
            screen::ShowMessage(appended.error);
        if (step.fixUp)
            exec(step.fixUp);
        showWait(++position);
        std::error_code ec;
        std::filesystem::remove(*file, ec);
        screen::ProcessMessages();
    }
    exec(kCompleteSellerChk);
    screen::HideWait();
    return position;
}

} // namespace ordalo
