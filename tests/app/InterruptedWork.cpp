// A piece of the program's work run in a process of its own that halts at a
// chosen point and waits there to be killed: what a killed program leaves
// behind, made on purpose.
//
//   interrupted_work import FOLDER TABLE ROW [PACKAGE]
//       imports the catalogue text files of FOLDER into its Ordalo.mdb over
//       the program's own connection, as the main window's start-up does
//       (pruned for the sample pharmacy), and halts as the ROW-th row goes
//       into TABLE (with TABLE "imported": once the ROW-th file is in its
//       table, when the wait window moves on); with PACKAGE, first unpacks that
//       catalogue package into FOLDER as the update does (with the unzip
//       library of FOLDER);
//   interrupted_work compact FOLDER
//       compacts FOLDER's Ordalo.mdb onto itself, as the close does, and
//       halts once a part of the compacted copy is on disk.
//
// It halts by writing "halted" on a line of its own and then waits for
// good; work that ends without halting writes "finished". Its page cache is
// kept small, so that the engine writes pages of the open transaction (or of
// the copy) into the file before the work is done: the hardest state a
// killed program can leave.

#include "foundation/CompactDatabase.h"
#include "foundation/MD_Const.h"
#include "foundation/ScreenHooks.h"
#include "foundation/zip/Zip.h"
#include "ordering/GoodsListStatements.h"
#include "platform/db/TADOConnection.h"
#include "refresh/CatalogueImport.h"
#include "refresh/UnzipFile.h"
#include "tools/catalog/SampleCatalogue.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <strings.h>
#include <unistd.h>

namespace {

constexpr const char* kSmallCache = "PRAGMA cache_size = 10";
// The halting point that counts imported files rather than rows.
constexpr const char* kImportedFiles = "imported";

[[noreturn]] void haltHere()
{
    std::fputs("halted\n", stdout);
    std::fflush(stdout);
    for (;;)
        ::pause();
}

struct HaltAtRow {
    std::string table;
    long row = 0;
    long seen = 0;
};

void onRowChange(void* data, int operation, const char*, const char* table, sqlite3_int64)
{
    auto* halt = static_cast<HaltAtRow*>(data);
    if (operation == SQLITE_INSERT && ::strcasecmp(table, halt->table.c_str()) == 0 && ++halt->seen == halt->row)
        haltHere();
}

int import(const std::filesystem::path& folder, const std::string& table, long row, const std::string& package)
{
    if (!package.empty()) {
        ProgramDir = folder.string();
        TZip zip;
        bool failed = true;
        if (UnzipFile(zip, package, folder.string(), true, &failed) == 0 || failed) {
            std::fputs("the catalogue package did not unpack\n", stderr);
            return 1;
        }
    }
    TADOConnection connection;
    connection.SetConnectionString("Data Source="
                                   + TADOConnection::QuotedValue((folder / ordalo::kDatabaseFile).string()));
    connection.Open();
    sqlite3* db = connection.Handle();
    sqlite3_exec(db, kSmallCache, nullptr, nullptr, nullptr);
    HaltAtRow halt{table, row};
    if (table == kImportedFiles)
        ordalo::screenHooks().showWait = [row](const std::string&, int, int imported) {
            if (imported == row)
                haltHere();
        };
    else
        sqlite3_update_hook(db, &onRowChange, &halt);
    const auto exec = [db](const std::string& sql) {
        return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    };
    ordalo::ImportProductData(
        db, exec, folder,
        {ordalo::PruneSql(ordalo::tools::kSamplePharmacyGroup, ordalo::tools::kSamplePharmacyArea), {}});
    return 0;
}

std::filesystem::path compactionCopy;

int onProgress(void*)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(compactionCopy, ec);
    if (!ec && size > 0)
        haltHere();
    return 0;
}

// Runs for every connection the work opens.
int onOpen(sqlite3* db, const char**, const sqlite3_api_routines*)
{
    sqlite3_exec(db, kSmallCache, nullptr, nullptr, nullptr);
    sqlite3_progress_handler(db, 100, &onProgress, nullptr);
    return SQLITE_OK;
}

int compact(const std::filesystem::path& folder)
{
    const std::filesystem::path database = folder / ordalo::kDatabaseFile;
    compactionCopy = ordalo::CompactionCopy(database, database);
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&onOpen));
    return CompactDatabase(database.string(), database.string()) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string work = argc > 2 ? argv[1] : "";
    int result = 2;
    if (work == "import" && (argc == 5 || argc == 6))
        result = import(argv[2], argv[3], std::atol(argv[4]), argc == 6 ? argv[5] : "");
    else if (work == "compact" && argc == 3)
        result = compact(argv[2]);
    else
        std::fputs("usage: interrupted_work import FOLDER TABLE ROW [PACKAGE] | compact FOLDER\n", stderr);
    if (result == 0)
        std::puts("finished");
    return result;
}
