#include "bench/startup/RawRoad.h"

#include "bench/startup/ChildProcess.h"
#include "bench/startup/FileServer.h"

#include <fstream>
#include <utility>
#include <vector>

namespace ordalo::bench {
namespace {

namespace fs = std::filesystem;

// The catalogue files and the tables they fill.
const std::vector<std::pair<std::string, std::string>> kTables = {{"ctg_disp.txt", "CTG_Disp"},
                                                                  {"Disp_Goods_Group.txt", "Disp_Goods_Group"},
                                                                  {"Goods_Info.txt", "Goods_Info"},
                                                                  {"Goods_Master.txt", "Goods_Master"},
                                                                  {"Seller_Info.txt", "Seller_Info"},
                                                                  {"Seller_Info_Area.txt", "Seller_Info_Area"},
                                                                  {"Spc_Goods_Info.txt", "Spc_Goods_Info"}};

// curl's configuration: the login and one address and output per file, so
// that no password stands in a command line.
fs::path curlConfig(const FileServer& server, const fs::path& folder)
{
    const fs::path config = folder / "curl.conf";
    std::ofstream out(config);
    fs::permissions(config, fs::perms::owner_read | fs::perms::owner_write);
    out << "silent\nshow-error\nuser = \"" << FileServer::kUser << ":" << server.password() << "\"\n";
    for (const std::string& file : FileServer::deliveredFiles())
        out << "url = \"ftp://127.0.0.1:" << server.port() << "/" << file << "\"\noutput = \""
            << (folder / file).string() << "\"\n";
    return config;
}

} // namespace

RawTimes RunRawRoad(const FileServer& server, const fs::path& workspace)
{
    const fs::path folder = workspace / "raw";
    fs::remove_all(folder);
    fs::create_directories(folder / "unpacked");
    const fs::path database = folder / "Ordalo.mdb";
    fs::copy_file(fs::path(ORDALO_PROGRAM_DIR) / "Ordalo.mdb", database);
    const fs::path config = curlConfig(server, folder);

    RawTimes times;
    times.fetch = timeProgram({"curl", "-K", config.string()});
    times.unzip =
        timeProgram({"unzip", "-q", "-o", (folder / "ordalo.zip").string(), "-d", (folder / "unpacked").string()});
    std::vector<std::string> shell = {"sqlite3", database.string()};
    for (const auto& [file, table] : kTables)
        shell.push_back(".import --csv --skip 1 '" + (folder / "unpacked" / file).string() + "' " + table);
    times.import = timeProgram(shell);
    return times;
}

} // namespace ordalo::bench
