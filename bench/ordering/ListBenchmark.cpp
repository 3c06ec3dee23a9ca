// The catalogue lists over a large catalogue.
//
//   bench_list --catalog DIR [--now YYYYMMDDHHMMSS]
//
// Imports the catalogue text files of DIR into a fresh copy of the delivered
// database, drops what the sample pharmacy may not see and marks its hub goods,
// as the program does after signing in. Then, at two moments, now (inside the
// sample's sale periods; --now sets it) and one outside every sale period, it
// computes the figures that the lists without a price kind or a supplier read
// (what the start-up, a goods-info reply and a sale period's start or end pay)
// and opens every list the window can show: each tab with nothing chosen, each
// group of tabs 1 and 4, a name search on each tab, a supplier, each price
// kind, and the hub list. Each list is run as the window runs it (for a list
// that reads the figures, their check and then the statement) through the data
// module's OpenQuery, and its statement raw through sqlite3 on the same
// connection (every row stepped, every column read); the best of several runs
// each. Beside it stand the time of the same list computing its figures from
// the offers, as every list did before the figures, and a digest of its rows;
// "differs" marks rows that are not those the offers give. It ends with the
// list whose ratio is the worst (of those taking a millisecond raw at least)
// and, last, "list: N ms, raw: M ms, ratio R" for the slowest list.
#include "bench/support/NowStamp.h"
#include "bench/support/Workspace.h"
#include "foundation/DM_CommDB.h"
#include "ordering/GoodsListStatements.h"
#include "platform/db/ScopedTransaction.h"
#include "refresh/CatalogueImport.h"
#include "tools/catalog/SampleCatalogue.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRuns = 7;
// A syllable of many product names (a tablet is "정").
constexpr const char* kSearchText = "정";
// The least raw time whose ratio the last lines weigh.
constexpr double kLeastTimedMs = 1.0;
// A moment at which none of the sample's sale periods runs.
constexpr const char* kOutsideSales = "20000101000000";

struct List {
    std::string name;
    std::optional<ordalo::GoodsListFilters> filters; // none: the hub list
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

std::vector<List> lists(const std::string& supplierCd)
{
    std::vector<List> result;
    const auto add = [&](const std::string& tab, const std::string& name,
                         const std::function<void(ordalo::GoodsListFilters&)>& change) {
        ordalo::GoodsListFilters filters;
        filters.tabKey = tab;
        filters.categoryText = "전체상품";
        filters.sellerText = "전체공급업체";
        change(filters);
        result.push_back({"tab " + tab + (name.empty() ? "" : " " + name), filters});
    };
    for (const std::string tab : {"1", "2", "3", "4"}) {
        add(tab, "", [](auto&) {});
        for (int group = 1; group < static_cast<int>(ordalo::GroupItems(tab).size()); ++group)
            add(tab, "group " + std::to_string(group), [group](auto& f) { f.groupIndex = group; });
        add(tab, "search", [](auto& f) { f.searchText = kSearchText; });
    }
    add("1", "supplier", [&](auto& f) { f.sellerText = "공급업체", f.sellerCd = supplierCd; });
    add("1", "special", [](auto& f) { f.priceIndex = 1; });
    for (const int price : {1, 2})
        add("4", price == 1 ? "special" : "time sale", [price](auto& f) { f.priceIndex = price; });
    result.push_back({"hub", std::nullopt});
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

// A digest (64-bit FNV-1a) of every row of `sql` in its order: each value's
// type and its text as the engine gives it.
std::uint64_t digest(sqlite3* db, const std::string& sql)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    std::uint64_t hash = 14695981039346656037ull;
    const auto add = [&hash](unsigned char byte) { hash = (hash ^ byte) * 1099511628211ull; };
    const int columns = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int i = 0; i < columns; ++i) {
            add(static_cast<unsigned char>(sqlite3_column_type(stmt, i)));
            const auto* text = sqlite3_column_text(stmt, i);
            for (int j = 0; text && j < sqlite3_column_bytes(stmt, i); ++j)
                add(text[j]);
            add(0);
        }
        add('\n');
    }
    sqlite3_finalize(stmt);
    return hash;
}

double milliseconds(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The best of kRuns runs of `work`.
double best(const std::function<void()>& work)
{
    double fastest = 1e300;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = Clock::now();
        work();
        fastest = std::min(fastest, milliseconds(start));
    }
    return fastest;
}

struct Worst {
    std::string name;
    double list = 0, raw = 0, ratio = 0;
};

int compareLists(const fs::path& catalog, const std::string& now)
{
    try {
        const ordalo::bench::Workspace workspace;
        const fs::path database = importCatalogue(catalog, workspace);

        TdmOrdalo dm;
        dm.conOrdaloData.SetConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source= "
                                             + database.string() + ";Persist Security Info=False");
        dm.conOrdaloData.Open();
        sqlite3* db = dm.conOrdaloData.Handle();
        TADOQuery query("sqlList");
        TADOQuery scratch("sqlOpen");
        for (TADOQuery* q : {&query, &scratch})
            q->SetConnection(&dm.conOrdaloData);
        const auto open = [&](TADOQuery& q, const std::string& sql) {
            if (!dm.OpenQuery(q, sql))
                throw std::runtime_error("a statement did not open: " + sql.substr(0, 80));
        };

        // The supplier with the most offers.
        open(scratch, " Select Seller_CD From Goods_Info Group By Seller_CD Order By count(*) Desc Limit 1 ");
        const std::string supplierCd = scratch.FieldByName("Seller_CD").AsString();

        Worst worst, slowest;
        std::string figuresAt;
        for (const std::string& moment : {now, std::string(kOutsideSales)}) {
            if (!figuresAt.empty()) {
                const double check = best([&] { open(scratch, ordalo::SaleChangesSql(figuresAt, moment)); });
                std::printf("moment %s: %s special prices start or end since %s (check %.1f ms, paid by the first "
                            "list after each activation)\n",
                            moment.c_str(), scratch.FieldByName("n").AsString().c_str(), figuresAt.c_str(), check);
            }
            const double figures = best([&] {
                ordalo::ScopedTransaction transaction(dm.conOrdaloData);
                for (const std::string& sql : ordalo::ListFiguresSql(moment))
                    if (!dm.ExecQuery(scratch, sql))
                        throw std::runtime_error("the figures were not computed");
                transaction.commit();
            });
            figuresAt = moment;
            open(scratch, " Select count(*) as n From temp.List_Figures ");
            std::printf("figures at %s: %s products, %.1f ms (paid after the import and pruning, after each "
                        "goods-info reply, and by the first list after an activation across a sale period's start "
                        "or end)\n",
                        moment.c_str(), scratch.FieldByName("n").AsString().c_str(), figures);

            for (const List& list : lists(supplierCd)) {
                const bool readsFigures = list.filters && ordalo::ListReadsFigures(*list.filters);
                const std::string sql =
                    list.filters ? *ordalo::GoodsListSql(*list.filters, moment) : ordalo::HubListSql();
                const std::string fromOffers =
                    list.filters ? *ordalo::ListFromOffersSql(*list.filters, moment) : ordalo::HubListSql();
                int rows = 0;
                const double ours = best([&] {
                    if (readsFigures)
                        open(scratch, ordalo::FileVersionSql());
                    open(query, sql);
                    rows = query.RecordCount();
                    query.Close();
                });
                const double raw = best([&] { runRaw(db, sql); });
                const double offers = best([&] {
                    open(query, fromOffers);
                    query.Close();
                });
                const std::uint64_t rowsDigest = digest(db, sql);
                const bool same = rowsDigest == digest(db, fromOffers);
                const std::string name = list.name + (moment == now ? "" : " (no sale)");
                std::printf("%-24s %6d rows  list %6.1f ms  raw %6.1f ms  ratio %.2f  %s  from offers %6.1f ms  "
                            "%016" PRIx64 "%s\n",
                            name.c_str(), rows, ours, raw, ours / raw, readsFigures ? "figures" : "offers ", offers,
                            rowsDigest, same ? "" : "  differs");
                // Below a millisecond the ratio measures the clock.
                if (raw >= kLeastTimedMs && ours / raw > worst.ratio)
                    worst = {name, ours, raw, ours / raw};
                if (ours > slowest.list)
                    slowest = {name, ours, raw, ours / raw};
            }
        }
        std::printf("worst ratio: %s, list %.1f ms, raw %.1f ms, ratio %.2f\n", worst.name.c_str(), worst.list,
                    worst.raw, worst.ratio);
        std::printf("slowest: %s\n", slowest.name.c_str());
        std::printf("list: %.1f ms, raw: %.1f ms, ratio %.2f\n", slowest.list, slowest.raw, slowest.ratio);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_list: %s\n", e.what());
        return 1;
    }
}

} // namespace

int main(int argc, char** argv)
{
    std::optional<std::string> catalog;
    std::string now = ordalo::bench::NowStamp();
    bool known = argc % 2 == 1;
    for (int i = 1; known && i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--catalog")
            catalog = argv[i + 1];
        else if (option == "--now")
            now = argv[i + 1];
        else
            known = false;
    }
    if (!known || !catalog) {
        std::fprintf(stderr, "usage: bench_list --catalog DIR [--now YYYYMMDDHHMMSS]\n");
        return 2;
    }
    return compareLists(*catalog, now);
}
