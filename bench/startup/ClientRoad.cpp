#include "bench/startup/ClientRoad.h"

#include "bench/startup/FileServer.h"
#include "bench/support/FiguresDatabase.h"
#include "bench/support/NowStamp.h"
#include "foundation/DM_CommDB.h"
#include "foundation/MD_Const.h"
#include "foundation/zip/Zip.h"
#include "ordering/CartStatements.h"
#include "ordering/GoodsListStatements.h"
#include "ordering/ListFigures.h"
#include "ordering/MallReplyStatements.h"
#include "ordering/OfferStatements.h"
#include "ordering/StartupStatements.h"
#include "platform/db/ScopedTransaction.h"
#include "platform/ftp/TNMFTP.h"
#include "refresh/CatalogueImport.h"
#include "refresh/FileServerUpdate.h"
#include "refresh/FileVerifier.h"
#include "refresh/TextTableReader.h"
#include "refresh/UnzipFile.h"
#include "tools/catalog/SampleCatalogue.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>
#include <vector>

namespace ordalo::bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string readFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The program folder as delivered: the empty database and the unzip library.
fs::path programFolder(const fs::path& workspace)
{
    const fs::path folder = workspace / "program";
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const char* file : {"Ordalo.mdb", "UnzDll.dll"})
        fs::copy_file(fs::path(ORDALO_PROGRAM_DIR) / file, folder / file);
    return folder;
}

// What checking the signatures of the delivered files takes, as the update
// checks them (the same files, read from the server's folder).
double verifyTime(const FileServer& server)
{
    const FileVerifier verifier(server.publicKey());
    const auto start = Clock::now();
    for (const char* name : {"version.ifo", "ordalo.zip"}) {
        const std::string signature = readFile(server.folder() / (std::string(name) + ".minisig"));
        if (!verifier.Verify(server.folder() / name, signature, name))
            throw std::runtime_error(std::string("the signature of ") + name + " does not hold");
    }
    return since(start);
}

// The sample pharmacy's hub goods, as the stand-in mall names them at the
// sign-in: the full codes of the offers marked Mono_Chk "Y".
std::vector<std::string> hubGoods(const fs::path& catalog)
{
    TextTableReader reader;
    if (!reader.open(catalog / "Goods_Info.txt"))
        throw std::runtime_error(reader.error());
    std::size_t code = 0, mono = 0;
    for (std::size_t i = 0; i < reader.columns().size(); ++i) {
        if (reader.columns()[i] == "Goods_CD")
            code = i;
        if (reader.columns()[i] == "Mono_Chk")
            mono = i;
    }
    std::vector<std::string> codes;
    std::vector<std::optional<std::string>> row;
    while (reader.next(row))
        if (row[mono] == "Y" && row[code])
            codes.push_back(std::to_string(1000000000LL + std::stoll(*row[code])));
    return codes;
}

// A cart list of kCartLines offers of the catalogue, as the mall's reply
// brings it.
std::vector<TCart_Goods> cartLines(TdmOrdalo& dm, TADOQuery& query)
{
    if (!dm.OpenQuery(query,
                      " Select a.Goods_CD, a.Last_Price, a.Seller_CD, b.Goods_NM, b.Goods_Stnd, b.Goods_Unit, "
                      "b.Mafc_NM, c.Name From (Goods_Info as a Join Goods_Master as b On a.Goods_Master_CD = "
                      "b.Goods_Master_CD) Join Seller_Info as c On a.Seller_CD = c.Seller_CD Limit "
                          + std::to_string(kCartLines)))
        throw std::runtime_error("the cart's offers could not be read");
    std::vector<TCart_Goods> lines;
    for (query.First(); !query.Eof(); query.Next()) {
        TCart_Goods line;
        line.User_Cart_Seq = std::to_string(lines.size() + 1);
        line.Use_YN = "Y";
        line.Goods_CD = query.FieldByName("Goods_CD").AsString();
        line.Order_Qty = "2";
        line.Goods_NM = query.FieldByName("Goods_NM").AsString();
        line.Goods_Stnd = query.FieldByName("Goods_Stnd").AsString();
        line.Goods_Unit = query.FieldByName("Goods_Unit").AsString();
        line.Mafc_NM = query.FieldByName("Mafc_NM").AsString();
        line.Last_Price = query.FieldByName("Last_Price").AsString();
        line.Seller_CD = query.FieldByName("Seller_CD").AsString();
        line.Seller_NM = query.FieldByName("Name").AsString();
        line.Buy_Price = std::to_string(2 * query.FieldByName("Last_Price").AsInteger());
        line.Seller_Total = line.Buy_Price;
        lines.push_back(line);
    }
    return lines;
}

} // namespace

RoadTimes RunClientRoad(const FileServer& server, const fs::path& catalog, const fs::path& workspace)
{
    const fs::path folder = programFolder(workspace);
    ProgramDir = folder.string();
    DBDir = ProgramDir;
    const std::vector<std::string> hubCodes = hubGoods(catalog);
    RoadTimes times;

    // As the main window has it before the sign-in: the connection open on
    // the emptied database, its queries attached.
    TdmOrdalo dm;
    dm.conOrdaloData.SetConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source= "
                                         + TADOConnection::QuotedValue((folder / "Ordalo.mdb").string())
                                         + ";Persist Security Info=False");
    dm.conOrdaloData.Open();
    TADOQuery sqlExec("sqlExec"), sqlMain("sqlMain"), sqlOpen("sqlOpen"), sqlSupPrice("sqlSupPrice"),
        sqlCartMain("sqlCartMain"), sqlCart("sqlCart"), sqlSeller("sqlSeller"), sqlCTG1("sqlCTG1"), sqlCTG2("sqlCTG2");
    for (TADOQuery* query :
         {&sqlExec, &sqlMain, &sqlOpen, &sqlSupPrice, &sqlCartMain, &sqlCart, &sqlSeller, &sqlCTG1, &sqlCTG2})
        query->SetConnection(&dm.conOrdaloData);
    const auto exec = [&](const std::string& sql) { return dm.ExecQuery(sqlExec, sql); };
    const auto open = [&](TADOQuery& query, const std::string& sql) {
        if (!dm.OpenQuery(query, sql))
            throw std::runtime_error("a statement of the start-up failed: " + sql.substr(0, 60));
    };

    TNMFTP ftp;
    TZip zip;
    std::map<std::string, std::string> registry;
    FileServerUpdate::Settings settings;
    settings.FtpHost = "127.0.0.1";
    settings.FtpPort = std::to_string(server.port());
    settings.FtpUser = FileServer::kUser;
    settings.FtpPassword = server.password();
    settings.FilePublicKey = server.publicKey();
    FileServerUpdate::Environment environment;
    environment.ProgramDir = ProgramDir;
    environment.ReadRegValue = [&](const std::string& name) { return registry[name]; };
    environment.WriteRegValue = [&](const std::string& name, const std::string& value) {
        registry[name] = value;
        return true;
    };
    environment.UnzipFile = [&](const std::string& zipFileName, const std::string& extractDir) {
        const auto start = Clock::now();
        FileServerUpdate::Unpacked unpacked;
        unpacked.count = UnzipFile(zip, zipFileName, extractDir, true, &unpacked.failed);
        times.unzip += since(start);
        return unpacked;
    };
    FileServerUpdate update(ftp, settings, environment);
    // The progress of each download, shown as the window shows it (the
    // window binds its client's progress to the update the same way).
    ftp.OnPacketRecvd = [&update](std::int64_t total, std::int64_t received) {
        update.NMFTP1PacketRecvd(total, received);
    };

    auto start = Clock::now();
    const int unpacked = update.UpdateProductData();
    const double updateTime = since(start);
    if (unpacked == 0 || !update.Refused().empty())
        throw std::runtime_error("the file-server update brought no catalogue");

    // The import with the prune and the hub goods marked again, as the main
    // window runs it after an update that unpacked files; the deletes of the
    // prune are timed on their own, as they run inside it.
    const CatalogueFollowUp followUp{PruneSql(tools::kSamplePharmacyGroup, tools::kSamplePharmacyArea),
                                     MonoCasesSql(hubCodes)};
    const std::set<std::string> pruneSql(followUp.prune.begin(), followUp.prune.end());
    const auto importExec = [&](const std::string& sql) {
        const auto statementStart = Clock::now();
        const bool ok = exec(sql);
        if (pruneSql.count(sql)) {
            times.prune += since(statementStart);
            if (!ok)
                throw std::runtime_error("a pruning statement failed");
        }
        return ok;
    };
    start = Clock::now();
    ImportProductData(dm.conOrdaloData.Handle(), importExec, DBDir, followUp);
    times.import = since(start) - times.prune;

    // The cart reload: the mall's list replaces the local cart in one
    // transaction, then the cart panels are read again on its last supplier.
    const std::vector<TCart_Goods> cart = cartLines(dm, sqlOpen);
    start = Clock::now();
    {
        ScopedTransaction transaction(dm.conOrdaloData);
        exec(DeleteCartSql());
        for (const TCart_Goods& line : cart)
            if (const auto sql = CartListLineSql(line))
                exec(*sql);
        transaction.commit();
    }
    open(sqlCartMain, CartSummarySql());
    open(sqlOpen, CartTotalSql());
    open(sqlCart, CartLinesSql(cart.empty() ? std::string() : cart.back().Seller_CD));
    times.cart = since(start);

    const std::string stamp = NowStamp();
    GoodsListFilters filters;
    filters.tabKey = "1";
    filters.categoryText = kAllCategories;
    filters.sellerText = kAllSellers;
    const std::string listSql = *GoodsListSql(filters, stamp);
    // The first list computes the figures it reads, as the window's first
    // list does after the import.
    ListFigures figures;
    start = Clock::now();
    if (!figures.Prepare(FiguresDatabase(dm, sqlExec, sqlOpen), stamp))
        throw std::runtime_error("the list figures were not computed");
    open(sqlMain, listSql);
    times.listRows = sqlMain.RecordCount();
    times.firstList = since(start);

    // The first product's detail page and its offers.
    start = Clock::now();
    const std::string masterCd = sqlMain.IsEmpty() ? std::string() : sqlMain.FieldByName("Goods_Master_CD").AsString();
    if (const auto sql = FirstOfferSql(masterCd))
        open(sqlOpen, *sql);
    if (const auto sql = OfferSql(masterCd, stamp, tools::kSamplePharmacyGroup))
        open(sqlSupPrice, *sql);
    open(sqlOpen, TickedSellersSql());
    times.offers = since(start);

    start = Clock::now();
    open(sqlSeller, SupplierListSql(tools::kSamplePharmacyGroup));
    times.suppliers = since(start);

    start = Clock::now();
    exec(PruneCategoriesSql());
    open(sqlCTG1, CategoryListSql("ETC"));
    open(sqlCTG2, CategoryListSql("OTC"));
    times.categories = since(start);

    times.verify = verifyTime(server);
    times.fetch = updateTime - times.unzip - times.verify;
    return times;
}

} // namespace ordalo::bench
