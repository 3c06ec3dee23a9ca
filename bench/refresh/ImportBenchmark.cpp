// The catalogue import of about 100 000 offers (20 000 product masters) into a
// fresh copy of the delivered database, through ImportProductData's own path.
//
//   bench_import [Google Benchmark options]
//   bench_import --catalog DIR
//
// The second form imports the catalogue text files of DIR and, in the same
// run, has the sqlite3 shell .import the same files into another fresh copy;
// it ends with "import: N rows/s, sqlite3 .import: M rows/s, ratio R" where R
// is our time over the shell's (the best of three runs each).
#include "bench/support/FittingRows.h"
#include "bench/support/Workspace.h"
#include "refresh/CatalogueImport.h"
#include "tools/catalog/SampleCatalogue.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::vector<std::pair<std::string, std::string>> kFiles = {{"ctg_disp.txt", "CTG_Disp"},
                                                                 {"Disp_Goods_Group.txt", "Disp_Goods_Group"},
                                                                 {"Goods_Info.txt", "Goods_Info"},
                                                                 {"Goods_Master.txt", "Goods_Master"},
                                                                 {"Seller_Info.txt", "Seller_Info"},
                                                                 {"Seller_Info_Area.txt", "Seller_Info_Area"},
                                                                 {"Spc_Goods_Info.txt", "Spc_Goods_Info"}};

using ordalo::bench::Workspace;

class Database {
public:
    explicit Database(const fs::path& file)
    {
        if (sqlite3_open(file.c_str(), &m_db) != SQLITE_OK)
            throw std::runtime_error("cannot open " + file.string());
    }
    ~Database() { sqlite3_close(m_db); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    sqlite3* handle() const { return m_db; }
    bool exec(const std::string& sql)
    {
        return sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    long long rows()
    {
        long long total = 0;
        for (const auto& file : kFiles) {
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(m_db, ("SELECT count(*) FROM " + file.second).c_str(), -1, &stmt, nullptr);
            if (sqlite3_step(stmt) == SQLITE_ROW)
                total += sqlite3_column_int64(stmt, 0);
            sqlite3_finalize(stmt);
        }
        return total;
    }

private:
    sqlite3* m_db = nullptr;
};

// Imports the files in `folder` into its database; the seconds it took.
double timeOurImport(const fs::path& folder, long long& rows)
{
    Database db(folder / "Ordalo.mdb");
    const auto start = Clock::now();
    ordalo::ImportProductData(
        db.handle(), [&](const std::string& sql) { return db.exec(sql); }, folder);
    const std::chrono::duration<double> took = Clock::now() - start;
    rows = db.rows();
    return took.count();
}

// The same files through the sqlite3 shell, with rows that fit their tables
// (FittingRows.h), so that it has nothing to complain about.
double timeShellImport(const fs::path& folder, long long& rows)
{
    ordalo::bench::AddMonoCaseColumn(folder / ordalo::bench::kNarrowFile);
    std::vector<std::string> args = {"sqlite3", (folder / "Ordalo.mdb").string()};
    for (const auto& file : kFiles)
        args.push_back(".import --csv --skip 1 '" + (folder / file.first).string() + "' " + file.second);
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "sqlite3", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the sqlite3 shell could not import the files");
    const std::chrono::duration<double> took = Clock::now() - start;
    rows = Database(folder / "Ordalo.mdb").rows();
    return took.count();
}

int compareWithShell(const fs::path& catalog)
{
    try {
        Workspace workspace;
        double ours = 1e300, shell = 1e300;
        long long ourRows = 0, shellRows = 0;
        for (int run = 0; run < 3; ++run) {
            ours = std::min(ours, timeOurImport(workspace.prepare("ours", catalog), ourRows));
            shell = std::min(shell, timeShellImport(workspace.prepare("shell", catalog), shellRows));
        }
        if (ourRows != shellRows)
            std::fprintf(stderr, "note: the import stored %lld rows, the shell %lld\n", ourRows, shellRows);
        std::printf("import: %.0f rows/s, sqlite3 .import: %.0f rows/s, ratio %.2f\n", ourRows / ours,
                    shellRows / shell, ours / shell);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_import: %s\n", e.what());
        return 1;
    }
}

const fs::path& sampleCatalogue(const Workspace& workspace)
{
    static const fs::path folder = [&] {
        ordalo::tools::SampleCatalogueOptions options;
        options.masters = 20000;
        const fs::path out = workspace.root() / "catalog";
        std::string error;
        if (!ordalo::tools::SampleCatalogue(options).write(out, error))
            throw std::runtime_error(error);
        return out;
    }();
    return folder;
}

void BM_ImportSampleCatalogue(benchmark::State& state)
{
    static const Workspace workspace;
    const fs::path& catalog = sampleCatalogue(workspace);
    long long rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path folder = workspace.prepare("run", catalog);
        {
            Database db(folder / "Ordalo.mdb");
            state.ResumeTiming();
            ordalo::ImportProductData(
                db.handle(), [&](const std::string& sql) { return db.exec(sql); }, folder);
            state.PauseTiming();
            rows = db.rows();
        }
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["rows/s"] =
        benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ImportSampleCatalogue)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--catalog")
            return compareWithShell(argv[i + 1]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
