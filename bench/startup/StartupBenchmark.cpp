// The start-up after the sign-in over a large catalogue, beside the plain
// tools doing the same work.
//
//   bench_startup --catalog DIR [--runs N] [--memory-only]
//
// Lays out a file server for the catalogue text files of DIR (zipped, listed
// and signed with a fresh key by the content tool) and offers it with the
// project's FTP server on 127.0.0.1. Then, N times (5 unless told), it runs
// the client's own road from the sign-in reply to the end of the first
// activation (ClientRoad.h) and the plain tools' road (Python's FTP client,
// unzip, the sqlite3 shell's .import; RawRoad.h), and keeps each part's
// fastest time. It prints both, then the peak memory of the real program with
// its browser processes over the same catalogue (ClientMemory.h), the
// machine's load, and ends with
//   startup: N ms (fetch F, verify V, unzip U, import I, prune P, list L), raw: M ms, ratio R
// where L is everything after the prune (the cart's local part, the first
// list and its offers, the supplier and category lists) and R is N over M.
// With --memory-only it measures the real program's memory alone.
#include "bench/startup/ClientMemory.h"
#include "bench/startup/ClientRoad.h"
#include "bench/startup/FileServer.h"
#include "bench/startup/RawRoad.h"
#include "bench/support/Workspace.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace ordalo::bench;

void printMemory(const ClientMemory& client)
{
    if (!client.measured) {
        std::printf("memory: not measured: %s\n", client.problem.c_str());
        return;
    }
    std::printf("memory: the program with its browser processes (%d at most): peak %.0f MB resident (RSS summed), "
                "%.0f MB proportional (PSS; the program alone %.0f MB), settled %.0f MB (the program %.0f MB, %d "
                "processes); sign-in to cart list in the real program %.0f ms\n",
                client.processes, client.peakRssMb, client.peakPssMb, client.programPssMb, client.settledPssMb,
                client.settledProgramPssMb, client.settledProcesses, client.signInToCartListMs);
    if (client.engineSharersOutside > 0)
        std::printf("memory: %d other processes mapped the browser engine's library: the proportional figures read "
                    "low, take them again on a quiet machine\n",
                    client.engineSharersOutside);
}

// The machine's load averages over 1, 5 and 15 minutes: the times move with it.
std::string loadAverage()
{
    std::ifstream in("/proc/loadavg");
    double one = 0, five = 0, fifteen = 0;
    in >> one >> five >> fifteen;
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %.2f %.2f", one, five, fifteen);
    return text;
}

int measure(const fs::path& catalog, int runs, bool memoryOnly)
{
    const Workspace workspace;
    const FileServer server(catalog, workspace.root() / "served", workspace.root() / "keys");
    if (memoryOnly) {
        printMemory(MeasureClientMemory(server, catalog, workspace.root()));
        return 0;
    }
    const std::string loadBefore = loadAverage();

    RoadTimes ours;
    RawTimes raw;
    // Each part's fastest run: a part slowed by the busy machine in one run
    // does not count against the others.
    const auto fastest = [](double& kept, double time, int run) { kept = run == 0 ? time : std::min(kept, time); };
    for (int run = 0; run < runs; ++run) {
        const RoadTimes road = RunClientRoad(server, catalog, workspace.root());
        fastest(ours.fetch, road.fetch, run);
        fastest(ours.verify, road.verify, run);
        fastest(ours.unzip, road.unzip, run);
        fastest(ours.import, road.import, run);
        fastest(ours.prune, road.prune, run);
        fastest(ours.cart, road.cart, run);
        fastest(ours.firstList, road.firstList, run);
        fastest(ours.offers, road.offers, run);
        fastest(ours.suppliers, road.suppliers, run);
        fastest(ours.categories, road.categories, run);
        ours.listRows = road.listRows;
        const RawTimes tools = RunRawRoad(server, workspace.root());
        fastest(raw.fetch, tools.fetch, run);
        fastest(raw.unzip, tools.unzip, run);
        fastest(raw.import, tools.import, run);
    }

    std::printf("the client (each part the fastest of %d runs):\n", runs);
    std::printf("  fetch   %7.1f ms  (connection, version list, catalogue package and their signatures)\n", ours.fetch);
    std::printf("  verify  %7.1f ms\n", ours.verify);
    std::printf("  unzip   %7.1f ms\n", ours.unzip);
    std::printf("  import  %7.1f ms  (the hub goods marked again included)\n", ours.import);
    std::printf("  prune   %7.1f ms\n", ours.prune);
    std::printf("  list    %7.1f ms:\n", ours.list());
    std::printf("    cart        %7.1f ms  (local part: %d lines stored, the cart panels; the mall's reply not "
                "counted)\n",
                ours.cart, kCartLines);
    std::printf("    first list  %7.1f ms  (%d rows, the figures it reads computed)\n", ours.firstList, ours.listRows);
    std::printf("    offers      %7.1f ms  (the first product's detail look-up and offers)\n", ours.offers);
    std::printf("    suppliers   %7.1f ms\n", ours.suppliers);
    std::printf("    categories  %7.1f ms  (those without goods dropped, the lists of tabs 2 and 3)\n",
                ours.categories);
    std::printf("the plain tools (each the fastest of %d runs):\n", runs);
    std::printf("  ftplib  %7.1f ms  (Python's FTP client, its own time)\n", raw.fetch);
    std::printf("  unzip   %7.1f ms\n", raw.unzip);
    std::printf("  sqlite3 %7.1f ms  (.import, no warning)\n", raw.import);
    printMemory(MeasureClientMemory(server, catalog, workspace.root()));
    std::printf("load average: %s before, %s after\n", loadBefore.c_str(), loadAverage().c_str());
    std::printf("startup: %.0f ms (fetch %.0f, verify %.0f, unzip %.0f, import %.0f, prune %.0f, list %.0f), "
                "raw: %.0f ms, ratio %.2f\n",
                ours.total(), ours.fetch, ours.verify, ours.unzip, ours.import, ours.prune, ours.list(), raw.total(),
                ours.total() / raw.total());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    fs::path catalog;
    int runs = 5;
    bool memoryOnly = false;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--memory-only")
            memoryOnly = true;
        else if (flag == "--catalog" && i + 1 < argc)
            catalog = argv[++i];
        else if (flag == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
    }
    if (catalog.empty()) {
        std::fprintf(stderr, "usage: bench_startup --catalog DIR [--runs N] [--memory-only]\n");
        return 2;
    }
    try {
        return measure(fs::absolute(catalog), runs, memoryOnly);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_startup: %s\n", e.what());
        return 1;
    }
}
