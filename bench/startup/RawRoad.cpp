#include "bench/startup/RawRoad.h"

#include "bench/startup/ChildProcess.h"
#include "bench/startup/FileServer.h"
#include "refresh/CatalogueImport.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace ordalo::bench {
namespace {

namespace fs = std::filesystem;

// The table without a column of its own in the file.
constexpr std::string_view kWidenedFile = "Goods_Info.txt";

double fetchTime(const FileServer& server, const fs::path& folder)
{
    std::vector<std::string> arguments = {"/usr/bin/python3", ORDALO_SOURCE_DIR "/bench/startup/fetch-files.py",
                                          std::to_string(server.port()), FileServer::kUser, folder.string()};
    for (const std::string& file : FileServer::deliveredFiles())
        arguments.push_back(file);
    const std::string said = runProgram({arguments, {{"ORDALO_FTP_PASSWORD", server.password()}}, {}});
    return std::stod(said);
}

// Gives every line of `file` one more, empty field, named MONO_CASE in the
// header line.
void addEmptyColumn(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::string widened;
    widened.reserve(text.size() + text.size() / 16);
    bool header = true;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::size_t content = end;
        if (content > start && text[content - 1] == '\r')
            --content;
        widened.append(text, start, content - start).append(header ? ",MONO_CASE" : ",");
        widened.append(text, content, end - content).append("\n");
        header = false;
        start = end + 1;
    }
    std::ofstream(file, std::ios::binary | std::ios::trunc) << widened;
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
    addEmptyColumn(folder / "unpacked" / kWidenedFile);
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
