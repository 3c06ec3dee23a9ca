#include "bench/startup/ClientRoad.h"

#include "bench/startup/FileServer.h"
#include "bench/support/NowStamp.h"
#include "foundation/DM_CommDB.h"
#include "foundation/MD_Const.h"
#include "foundation/zip/Zip.h"
#include "ordering/GoodsListStatements.h"
#include "platform/ftp/TNMFTP.h"
#include "refresh/CatalogueImport.h"
#include "refresh/FileServerUpdate.h"
#include "refresh/FileVerifier.h"
#include "refresh/UnzipFile.h"
#include "tools/catalog/SampleCatalogue.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>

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

} // namespace

RoadTimes RunClientRoad(const FileServer& server, const fs::path& workspace)
{
    const fs::path folder = programFolder(workspace);
    ProgramDir = folder.string();
    DBDir = ProgramDir;
    RoadTimes times;

    // As the main window has it before the sign-in: the connection open on
    // the emptied database.
    TdmOrdalo dm;
    dm.conOrdaloData.SetConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source= "
                                         + TADOConnection::QuotedValue((folder / "Ordalo.mdb").string())
                                         + ";Persist Security Info=False");
    dm.conOrdaloData.Open();
    TADOQuery sqlExec("sqlExec");
    TADOQuery sqlMain("sqlMain");
    for (TADOQuery* query : {&sqlExec, &sqlMain})
        query->SetConnection(&dm.conOrdaloData);
    const auto exec = [&](const std::string& sql) { return dm.ExecQuery(sqlExec, sql); };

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

    auto start = Clock::now();
    const int unpacked = update.UpdateProductData();
    const double updateTime = since(start);
    if (unpacked == 0 || !update.Refused().empty())
        throw std::runtime_error("the file-server update brought no catalogue");

    start = Clock::now();
    ImportProductData(dm.conOrdaloData.Handle(), exec, DBDir);
    times.import = since(start);

    start = Clock::now();
    for (const std::string& sql : PruneSql(tools::kSamplePharmacyGroup, tools::kSamplePharmacyArea))
        if (!exec(sql))
            throw std::runtime_error("a pruning statement failed");
    times.prune = since(start);

    GoodsListFilters filters;
    filters.tabKey = "1";
    filters.categoryText = "전체상품";
    filters.sellerText = "전체공급업체";
    const std::string listSql = *GoodsListSql(filters, NowStamp());
    start = Clock::now();
    if (!dm.OpenQuery(sqlMain, listSql))
        throw std::runtime_error("the first list did not open");
    times.listRows = sqlMain.RecordCount();
    times.list = since(start);

    times.verify = verifyTime(server);
    times.fetch = updateTime - times.unzip - times.verify;
    return times;
}

} // namespace ordalo::bench
