#include "bench/startup/RawRoad.h"

#include "bench/startup/ChildProcess.h"
#include "bench/startup/FileServer.h"
#include "bench/support/Workspace.h"
#include "refresh/CatalogueImport.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace ordalo::bench {
namespace {

namespace fs = std::filesystem;

static_assert(std::size(kCatalogueFiles) == kCatalogueTables.size(), "one catalogue file per table");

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
    // The files in the order of the tables they fill.
    for (std::size_t i = 0; i < kCatalogueTables.size(); ++i)
        shell.push_back(".import --csv --skip 1 '" + (folder / "unpacked" / kCatalogueFiles[i]).string() + "' "
                        + std::string(kCatalogueTables[i]));
    times.import = timeProgram(shell);
    return times;
}

} // namespace ordalo::bench
