#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

struct sqlite3;

namespace ordalo {

// Runs one statement that changes rows, as the data module's ExecQuery does on
// the main window's sqlExec: true when it ran; errors are its own to report.
using ExecStatement = std::function<bool(const std::string& sql)>;

// Compacts the database file source into dest (CompactDatabase).
using CompactFile = std::function<bool(const std::string& source, const std::string& dest)>;

// The catalogue tables, in the order they are imported (and emptied).
inline constexpr std::array<std::string_view, 7> kCatalogueTables = {
    "Ctg_Disp", "Disp_Goods_Group", "Goods_Info", "Goods_Master", "Seller_Info", "Seller_Info_Area", "Spc_Goods_Info",
};

// The catalogue text file of each table of kCatalogueTables, in the same order.
inline constexpr std::array<std::string_view, kCatalogueTables.size()> kCatalogueFiles = {
    "ctg_disp.txt",    "Disp_Goods_Group.txt", "Goods_Info.txt",     "Goods_Master.txt",
    "Seller_Info.txt", "Seller_Info_Area.txt", "Spc_Goods_Info.txt",
};

// Deletes every catalogue text file in `folder`, in whatever letter case its
// name is written there (the import finds them so); other files, and folders
// of those names, stay. A file that cannot be deleted stays as well.
void RemoveCatalogueFiles(const std::filesystem::path& folder);

// The statement that empties a local table: " Delete From <table> ".
std::string DeleteAllSql(std::string_view table);

// The wait window's message while the catalogue is imported.
inline constexpr const char* kImportWaitCaption = "Ordalo의 상품데이터를 구축하고 있습니다";
// One wait-window step per catalogue text file.
inline constexpr int kImportWaitMax = 7;

// Empties the catalogue and cart tables (not Seller_Chk) through `exec`, then
// closes the connection (`closeConnection`) and compacts "Ordalo.mdb" in
// `dbDir` onto itself; the compaction's result is not examined.
void ResetLocalData(const ExecStatement& exec, const std::function<void()>& closeConnection,
                    const CompactFile& compact, const std::filesystem::path& dbDir);

// Imports the seven catalogue text files found in `dbDir`, in their order,
// each into its table emptied just before (through `exec`) and appended
// through `db`; steps 3 and 6 run their fix-ups. Each file's step is one
// transaction (begun and committed through `exec`, so `db` must be the
// connection `exec` runs on), and the file is deleted after its step,
// imported or not. A missing file is skipped
// and its table kept. Then every supplier of Seller_Info that Seller_Chk lacks
// gets a row. The wait window (ScreenHooks.h) shows the progress and
// pending window messages are processed after each file. A failed append
// leaves its table empty and is shown only in debug mode, like a failed
// statement. Returns the number of files imported (the last wait position).
int ImportProductData(sqlite3* db, const ExecStatement& exec, const std::filesystem::path& dbDir);

} // namespace ordalo
