// The catalogue lists over a large catalogue.
//
//   bench_list --catalog DIR [--now YYYYMMDDHHMMSS]
//
// Imports the catalogue text files of DIR into a fresh copy of the delivered
// database, drops what the sample pharmacy may not see and marks its hub goods,
// as the program does after signing in. Then, at two moments, now (inside the
// sample's sale periods; --now sets it) and one outside every sale period, it
// computes the figures that the lists without a price kind or a supplier read
// (what the start-up and a sale period's start or end pay) and their index by
// category group (what the next list pays) and opens every
// list the window can show: each tab with nothing chosen, each group of tabs 1
// and 4, a name search on each tab, a supplier, each price kind, and the hub
// list. Each list is run as the window runs it (for a list that reads the
// figures, their check and then the statement) through the data module's
// OpenQuery, and its statement raw through sqlite3 on the same connection
// (every row stepped, every column read); the best of several runs each.
// Beside it stand the time of the same list computing its figures from the
// offers, as every list did before the figures, and a digest of its rows;
// "differs" marks rows that are not those the offers give. Now, it also opens
// tab 1, a tab 1 search and a tab 4 search right after a goods-info reply for
// one product of the list, the reply applied as the window applies it (its
// offers and its product's figures, in one transaction), each run after a
// fresh reply that changes a price, a stock, a special price or nothing in
// turn: "after goods info: <list> N ms (warm M ms)", with "differs" when the
// rows after a reply are not those the offers give. It ends with the list
// whose ratio is the worst (of those taking a millisecond raw at least) and,
// last, "list: N ms, raw: M ms, ratio R" for the slowest warm list.
#include "bench/support/FiguresDatabase.h"
#include "bench/support/NowStamp.h"
#include "bench/support/Workspace.h"
#include "foundation/DM_CommDB.h"
#include "mall/MallReply.h"
#include "ordering/GoodsListStatements.h"
#include "ordering/ListFigures.h"
#include "ordering/MallReplyStatements.h"
#include "platform/db/ScopedTransaction.h"
#include "refresh/CatalogueImport.h"
#include "tools/catalog/SampleCatalogue.h"
#include "tools/mall/MallReplyWriter.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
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
            case SQLITE_INTEGER: sqlite3_column_int64(stmt, i); break;
            case SQLITE_FLOAT: sqlite3_column_double(stmt, i); break;
            case SQLITE_NULL: break;
            default: sqlite3_column_blob(stmt, i); sqlite3_column_bytes(stmt, i);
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

// The lists opened after a goods-info reply.
const char* const kAfterGoodsInfo[] = {"tab 1", "tab 1 search", "tab 4 search"};

// What a goods-info reply changes, run after run.
enum class ReplyChange { Price, Stock, SpecialPrice, Nothing };
constexpr ReplyChange kReplyChanges[] = {ReplyChange::Price, ReplyChange::Stock, ReplyChange::SpecialPrice,
                                         ReplyChange::Nothing};

// The special prices current at `moment`, as the lists take them.
std::string currentSpecials(const std::string& moment)
{
    return " (Select * From spc_Goods_Info " + ordalo::SaleWindowSql(moment) + " And Goods_Sales_Type = '1') ";
}

// The first product of the list `listSql` that has an ordinary offer and a
// special price that a reply can lower.
std::string replyProduct(TdmOrdalo& dm, TADOQuery& query, const std::string& listSql, const std::string& moment)
{
    const std::string specials = currentSpecials(moment);
    const std::string sql = " Select Goods_Master_CD From (" + listSql
        + ") Where Goods_Master_CD In (Select l.Goods_Master_CD From Goods_Info as l Join " + specials
        + " as n On l.Goods_CD = n.Goods_CD Where n.SPC_Last_Price > 1) And Goods_Master_CD In (Select "
          "Goods_Master_CD From Goods_Info Where Last_Price > 1 And Goods_Cnt > 0 And Mono_Chk = 'N' And Goods_CD "
          "Not In (Select Goods_CD From "
        + specials + ")) Limit 1 ";
    if (!dm.OpenQuery(query, sql) || query.IsEmpty())
        throw std::runtime_error("no product of the list for a goods-info reply");
    return query.FieldByName("Goods_Master_CD").AsString();
}

// The mall's goods-info reply for the product `masterCd`, as the stand-in mall
// writes it: each of its offers with its price, stock, status and special
// price current at `moment` as the database holds them, one value changed as
// `change` says (a price or a special price one lower, a stock run out or
// back).
std::string goodsInfoReply(TdmOrdalo& dm, TADOQuery& query, const std::string& masterCd, const std::string& moment,
                           ReplyChange change)
{
    if (!dm.OpenQuery(query,
                      " Select l.Goods_CD, l.Seller_CD, l.Last_Price, l.Goods_Cnt, l.Goods_Status, "
                      "n.SPC_Last_Price From Goods_Info as l Left Join "
                          + currentSpecials(moment) + " as n On l.Goods_CD = n.Goods_CD Where l.Goods_Master_CD = "
                          + masterCd + " Order By l.Goods_CD "))
        throw std::runtime_error("the product's offers could not be read");
    std::vector<ordalo::MallCatalogue::Offer> offers;
    for (query.First(); !query.Eof(); query.Next()) {
        ordalo::MallCatalogue::Offer offer;
        offer.goodsCd = query.FieldByName("Goods_CD").AsString();
        offer.masterCd = masterCd;
        offer.sellerCd = query.FieldByName("Seller_CD").AsString();
        offer.lastPrice = query.FieldByName("Last_Price").AsString();
        offer.stock = query.FieldByName("Goods_Cnt").AsString();
        offer.status = query.FieldByName("Goods_Status").AsString();
        if (!query.FieldByName("SPC_Last_Price").IsNull()) {
            offer.salesType = "1";
            offer.specialPrice = query.FieldByName("SPC_Last_Price").AsString();
        }
        offers.push_back(offer);
    }
    const auto changed = [&](auto fits, auto change) {
        const auto offer = std::find_if(offers.begin(), offers.end(), fits);
        if (offer == offers.end())
            throw std::runtime_error("the product has no offer for the reply's change");
        change(*offer);
    };
    const auto lower = [](std::string& price) { price = std::to_string(std::max(1LL, std::atoll(price.c_str()) - 1)); };
    switch (change) {
    case ReplyChange::Price:
        changed([](auto& o) { return o.salesType == "0" && std::atoll(o.lastPrice.c_str()) > 1; },
                [&](auto& o) { lower(o.lastPrice); });
        break;
    case ReplyChange::Stock:
        changed([](auto& o) { return o.salesType == "0"; },
                [](auto& o) { o.stock = std::atof(o.stock.c_str()) > 0 ? "0" : "5"; });
        break;
    case ReplyChange::SpecialPrice:
        changed([](auto& o) { return o.salesType == "1"; }, [&](auto& o) { lower(o.specialPrice); });
        break;
    case ReplyChange::Nothing: break;
    }
    std::vector<const ordalo::MallCatalogue::Offer*> items;
    for (const auto& offer : offers)
        items.push_back(&offer);
    return ordalo::MallReplyWriter::GoodsInfo(items);
}

// Applies a goods-info reply as the main window does: each item's statement,
// then the figures of the items' products, in one transaction.
void applyGoodsInfo(TdmOrdalo& dm, TADOQuery& exec, ordalo::ListFigures& figures,
                    const ordalo::ListFigures::Database& database, const std::string& reply)
{
    ordalo::ScopedTransaction transaction(dm.conOrdaloData);
    std::vector<std::string> goodsCodes;
    ordalo::GoodsInfoReply items(reply);
    while (const std::optional<TGoods_List> item = items.next())
        if (const std::optional<std::string> sql = ordalo::GoodsInfoSql(*item)) {
            if (!dm.ExecQuery(exec, *sql))
                throw std::runtime_error("a goods-info statement failed: " + *sql);
            goodsCodes.push_back(item->Goods_CD);
        }
    figures.RefreshGoods(database, goodsCodes);
    if (!transaction.commit() || !figures.At())
        throw std::runtime_error("the goods-info reply was not kept");
}

int compareLists(const fs::path& catalog, const std::string& now)
{
    try {
        const ordalo::bench::Workspace workspace;
        const fs::path database = importCatalogue(catalog, workspace);

        TdmOrdalo dm;
        dm.conOrdaloData.SetConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source= " + database.string()
                                             + ";Persist Security Info=False");
        dm.conOrdaloData.Open();
        sqlite3* db = dm.conOrdaloData.Handle();
        TADOQuery query("sqlList");
        TADOQuery scratch("sqlOpen");
        TADOQuery exec("sqlExec");
        for (TADOQuery* q : {&query, &scratch, &exec})
            q->SetConnection(&dm.conOrdaloData);
        ordalo::ListFigures figures;
        const ordalo::ListFigures::Database figuresDb = ordalo::bench::FiguresDatabase(dm, exec, scratch);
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
            const double computed = best([&] {
                figures.Forget();
                if (!figures.Prepare(figuresDb, moment))
                    throw std::runtime_error("the figures were not computed");
            });
            figuresAt = moment;
            const auto indexStart = Clock::now();
            if (!figures.Prepare(figuresDb, moment))
                throw std::runtime_error("the figures did not hold");
            const double indexed = milliseconds(indexStart);
            open(scratch, " Select count(*) as n From temp.List_Figures Where Price_L Is Not Null ");
            std::printf("figures at %s: %s products, %.1f ms (paid after the import and pruning, and by the first "
                        "list after an activation across a sale period's start or end), their index by group "
                        "%.1f ms (paid by the next list)\n",
                        moment.c_str(), scratch.FieldByName("n").AsString().c_str(), computed, indexed);
            std::map<std::string, double> warm;

            for (const List& list : lists(supplierCd)) {
                const bool readsFigures = list.filters && ordalo::ListReadsFigures(*list.filters);
                const std::string sql =
                    list.filters ? *ordalo::GoodsListSql(*list.filters, moment) : ordalo::HubListSql();
                const std::string fromOffers =
                    list.filters ? *ordalo::ListFromOffersSql(*list.filters, moment) : ordalo::HubListSql();
                int rows = 0;
                const double ours = best([&] {
                    if (readsFigures && !figures.Prepare(figuresDb, moment))
                        throw std::runtime_error("the figures did not hold");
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
                warm[list.name] = ours;
            }
            if (moment != now)
                continue;

            // The pharmacist's loop: a product opened (its goods-info reply)
            // and a list opened again.
            double fastestReply = 1e300, slowestReply = 0;
            for (const List& list : lists(supplierCd)) {
                if (std::find(std::begin(kAfterGoodsInfo), std::end(kAfterGoodsInfo), list.name)
                    == std::end(kAfterGoodsInfo))
                    continue;
                const std::string sql = *ordalo::GoodsListSql(*list.filters, moment);
                const std::string fromOffers = *ordalo::ListFromOffersSql(*list.filters, moment);
                const std::string product = replyProduct(dm, scratch, sql, moment);
                double fastest = 1e300;
                bool same = true;
                for (int run = 0; run < kRuns; ++run) {
                    const std::string reply =
                        goodsInfoReply(dm, scratch, product, moment, kReplyChanges[run % std::size(kReplyChanges)]);
                    const auto applied = Clock::now();
                    applyGoodsInfo(dm, exec, figures, figuresDb, reply);
                    fastestReply = std::min(fastestReply, milliseconds(applied));
                    slowestReply = std::max(slowestReply, milliseconds(applied));
                    const auto start = Clock::now();
                    if (!figures.Prepare(figuresDb, moment))
                        throw std::runtime_error("the figures did not hold");
                    open(query, sql);
                    query.Close();
                    fastest = std::min(fastest, milliseconds(start));
                    same = same && digest(db, sql) == digest(db, fromOffers);
                }
                std::printf("after goods info: %s %.1f ms (warm %.1f ms)%s\n", list.name.c_str(), fastest,
                            warm[list.name], same ? "" : "  differs");
            }
            std::printf("goods-info replies: applied in %.1f to %.1f ms (its offers and its product's figures in one "
                        "transaction, its commit to the disk included; a price, a stock, a special price or nothing "
                        "changed in turn)\n",
                        fastestReply, slowestReply);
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
