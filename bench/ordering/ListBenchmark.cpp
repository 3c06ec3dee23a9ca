// The catalogue lists over a large catalogue.
//
//   bench_list --catalog DIR
//
// Imports the catalogue text files of DIR into a fresh copy of the delivered
// database, drops what the sample pharmacy may not see and marks its hub goods,
// as the program does after signing in. Then it runs the list of every
// catalogue tab (default filters, with and without a product-name search) and
// the hub list, each through the data module's OpenQuery and, on the same
// connection, raw through sqlite3 (prepare, step every row, read every
// column); the best of several runs each. It prints the import's time, one
// line per list, then "list: N ms, raw: M ms, ratio R" for the list whose
// ratio is the worst.
#include "bench/support/NowStamp.h"
#include "bench/support/Workspace.h"
#include "foundation/DM_CommDB.h"
#include "ordering/GoodsListStatements.h"
#include "refresh/CatalogueImport.h"
#include "tools/catalog/SampleCatalogue.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRuns = 7;
// A syllable of many product names (a tablet is "정").
constexpr const char* kSearchText = "정";

struct List {
    std::string name;
    std::string sql;
};

bool exec(sqlite3* db, const std::string& sql)
{
    char* message = nullptr;
    const bool ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK;
    if (!ok)
        std::fprintf(stderr, "bench_list: %s\n", message ? message : "statement failed");
    sqlite3_free(message);
    return ok;
}

// The catalogue as the sample pharmacy has it after its sign-in, in a fresh
// folder of `workspace`; the database file.
fs::path importCatalogue(const fs::path& catalog, const ordalo::bench::Workspace& workspace)
{
    const fs::path folder = workspace.prepare("list", catalog);
    const fs::path database = folder / "Ordalo.mdb";
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + database.string());
    }
    const auto run = [db](const std::string& sql) { return exec(db, sql); };
    const auto start = Clock::now();
    ordalo::ImportProductData(db, run, folder);
    const std::chrono::duration<double, std::milli> took = Clock::now() - start;
    for (const std::string& sql :
         ordalo::PruneSql(ordalo::tools::kSamplePharmacyGroup, ordalo::tools::kSamplePharmacyArea))
        run(sql);
    // The mall names the hub goods at sign-in; the sample marks them so.
    run(" Update GOODS_INFO Set MONO_CASE = 'Y'  Where Mono_Chk = 'Y' ");
    sqlite3_close(db);
    std::printf("import: %.0f ms\n", took.count());
    return database;
}

std::vector<List> lists()
{
    const std::string stamp = ordalo::bench::NowStamp();
    std::vector<List> result;
    for (const char* tab : {"1", "2", "3", "4"})
        for (const char* search : {"", kSearchText}) {
            ordalo::GoodsListFilters filters;
            filters.tabKey = tab;
            filters.categoryText = "전체상품";
            filters.sellerText = "전체공급업체";
            filters.searchText = search;
            result.push_back({std::string("tab ") + tab + (*search ? " search" : ""),
                              *ordalo::GoodsListSql(filters, stamp)});
        }
    result.push_back({"hub", ordalo::HubListSql()});
    return result;
}

// Every row and column of `sql` read straight from the engine (the readers
// are calls into the library, so none is left out); the rows.
int runRaw(sqlite3* db, const std::string& sql)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    const int columns = sqlite3_column_count(stmt);
    int rows = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        ++rows;
        for (int i = 0; i < columns; ++i)
            switch (sqlite3_column_type(stmt, i)) {
            case SQLITE_INTEGER:
                sqlite3_column_int64(stmt, i);
                break;
            case SQLITE_FLOAT:
                sqlite3_column_double(stmt, i);
                break;
            case SQLITE_NULL:
                break;
            default:
                sqlite3_column_blob(stmt, i);
                sqlite3_column_bytes(stmt, i);
            }
    }
    sqlite3_finalize(stmt);
    return rows;
}

double milliseconds(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

int compareLists(const fs::path& catalog)
{
    try {
        const ordalo::bench::Workspace workspace;
        const fs::path database = importCatalogue(catalog, workspace);

        TdmOrdalo dm;
        dm.conOrdaloData.SetConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source= "
                                             + database.string() + ";Persist Security Info=False");
        dm.conOrdaloData.Open();
        TADOQuery query("sqlList");
        query.SetConnection(&dm.conOrdaloData);

        double worstList = 0, worstRaw = 0, worstRatio = 0;
        for (const List& list : lists()) {
            double ours = 1e300, raw = 1e300;
            int ourRows = 0, rawRows = 0;
            for (int run = 0; run < kRuns; ++run) {
                auto start = Clock::now();
                if (!dm.OpenQuery(query, list.sql))
                    throw std::runtime_error(list.name + ": the list did not open");
                ourRows = query.RecordCount();
                query.Close();
                ours = std::min(ours, milliseconds(start));

                start = Clock::now();
                rawRows = runRaw(dm.conOrdaloData.Handle(), list.sql);
                raw = std::min(raw, milliseconds(start));
            }
            if (ourRows != rawRows)
                std::fprintf(stderr, "note: %s: the query loaded %d rows, sqlite3 %d\n", list.name.c_str(), ourRows,
                             rawRows);
            const double ratio = ours / raw;
            std::printf("%-13s %6d rows  list %7.1f ms  raw %7.1f ms  ratio %.2f\n", list.name.c_str(), ourRows, ours,
                        raw, ratio);
            if (ratio > worstRatio)
                worstList = ours, worstRaw = raw, worstRatio = ratio;
        }
        std::printf("list: %.1f ms, raw: %.1f ms, ratio %.2f\n", worstList, worstRaw, worstRatio);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_list: %s\n", e.what());
        return 1;
    }
}

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--catalog")
            return compareLists(argv[i + 1]);
    std::fprintf(stderr, "usage: bench_list --catalog DIR\n");
    return 2;
}
