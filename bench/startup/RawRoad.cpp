#include "bench/startup/RawRoad.h"

#include "bench/startup/ChildProcess.h"
#include "bench/startup/FileServer.h"
#include "bench/support/FittingRows.h"
#include "refresh/CatalogueImport.h"

#include <chrono>
#include <stdexcept>
#include <vector>

namespace ordalo::bench {
namespace {

namespace fs = std::filesystem;

double fetchTime(const FileServer& server, const fs::path& folder)
{
    std::vector<std::string> arguments = {"/usr/bin/python3", ORDALO_SOURCE_DIR "/bench/startup/fetch-files.py",
                                          std::to_string(server.port()), FileServer::kUser, folder.string()};
    for (const std::string& file : FileServer::deliveredFiles())
        arguments.push_back(file);
    const std::string said = runProgram({arguments, {{"ORDALO_FTP_PASSWORD", server.password()}}, {}});
    return std::stod(said);
}

} // namespace

RawTimes RunRawRoad(const FileServer& server, const fs::path& workspace)
{
    const fs::path folder = workspace / "raw";
    fs::remove_all(folder);
    fs::create_directories(folder / "unpacked");
    const fs::path database = folder / "Ordalo.mdb";
    fs::copy_file(fs::path(ORDALO_PROGRAM_DIR) / "Ordalo.mdb", database);

    RawTimes times;
    times.fetch = fetchTime(server, folder);
    times.unzip =
        timeProgram({"unzip", "-q", "-o", (folder / "ordalo.zip").string(), "-d", (folder / "unpacked").string()});
    AddMonoCaseColumn(folder / "unpacked" / kNarrowFile);
    std::vector<std::string> shell = {"sqlite3", database.string()};
    // The files in the order of the tables they fill.
    for (std::size_t i = 0; i < kCatalogueTables.size(); ++i)
        shell.push_back(".import --csv --skip 1 '" + (folder / "unpacked" / kCatalogueFiles[i]).string() + "' "
                        + std::string(kCatalogueTables[i]));
    // Its output and errors are read: a warning would show there.
    const auto start = std::chrono::steady_clock::now();
    const std::string said = runProgram({shell, {}, {}, true, true, true});
    times.import = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!said.empty())
        throw std::runtime_error("the sqlite3 shell warned: " + said.substr(0, 200));
    return times;
}

} // namespace ordalo::bench
