#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
void ResetLocalData(const ExecStatement& exec, const std::function<void()>& closeConnection, const CompactFile& compact,
                    const std::filesystem::path& dbDir);

// What the start-up does to the new catalogue before it is kept, in the
// import's own transaction.
struct CatalogueFollowUp {
    // The deletes of what the pharmacy may not see (PruneSql), run one after
    // the other, each whatever became of the one before. They read the
    // supplier, area and group tables, imported before them, and delete from
    // the offers and the special prices (kPrunedTables), whose indexes are
    // built after them: the rows they delete never go into an index.
    std::vector<std::string> prune;
    // The statement that marks the hub goods again (MonoCasesSql), run after
    // the prune and before the offers' indexes are built, so that each row it
    // marks is written once rather than also in every index of the offers;
    // nothing when there are no hub goods.
    std::optional<std::string> marks;
};

// The tables the prune deletes from; the import appends them last.
inline constexpr std::array<std::string_view, 2> kPrunedTables = {"Goods_Info", "Spc_Goods_Info"};

// Imports the seven catalogue text files found in `dbDir`, each into its
// table emptied just before (through `exec`) and appended through `db` (so
// `db` must be the connection `exec` runs on); steps 3 and 6 run their
// fix-ups. The offers and the special prices come last: `followUp.prune` runs
// once every file is appended, then `followUp.marks`, then their indexes are
// built. A missing file is skipped and its table kept (the
// prune still runs on its rows). Every supplier of Seller_Info that
// Seller_Chk lacks gets a row. All of it is one transaction: a run cut short
// by the program's end leaves every table as it was before the import, with
// every file still there. The files found are deleted after it, imported or
// not. The wait window (ScreenHooks.h) moves one step per file and pending
// window messages are processed after each file. A failed append leaves its
// table empty and is shown only in debug mode, like a failed statement.
// Returns the number of files imported (the last wait position).
int ImportProductData(sqlite3* db, const ExecStatement& exec, const std::filesystem::path& dbDir,
                      const CatalogueFollowUp& followUp = {});

} // namespace ordalo
