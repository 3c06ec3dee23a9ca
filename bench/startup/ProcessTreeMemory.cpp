#include "bench/startup/ProcessTreeMemory.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace ordalo::bench {
namespace {

// Every process's parent, from /proc.
std::multimap<pid_t, pid_t> childrenByParent()
{
    std::multimap<pid_t, pid_t> children;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
        const std::string name = entry.path().filename();
        if (name.empty() || !std::all_of(name.begin(), name.end(), ::isdigit))
            continue;
        std::ifstream in(entry.path() / "stat");
        std::string stat;
        std::getline(in, stat);
        // "pid (name) state ppid ...": the name may hold spaces and parentheses.
        const std::size_t close = stat.rfind(')');
        if (close == std::string::npos)
            continue;
        std::istringstream rest(stat.substr(close + 1));
        char state = 0;
        pid_t parent = 0;
        if (rest >> state >> parent)
            children.emplace(parent, static_cast<pid_t>(std::stol(name)));
    }
    return children;
}

// The value in kB of a "Name:   123 kB" line of a /proc file; 0 when missing.
long long fieldKb(const std::filesystem::path& file, const std::string& field)
{
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field + ":", 0) == 0)
            return std::atoll(line.c_str() + field.size() + 1);
    return 0;
}

} // namespace

void ProcessTreeMemory::sample()
{
    const std::multimap<pid_t, pid_t> children = childrenByParent();
    std::vector<pid_t> tree = {m_root};
    for (std::size_t i = 0; i < tree.size(); ++i) {
        const auto [first, last] = children.equal_range(tree[i]);
        for (auto it = first; it != last; ++it)
            tree.push_back(it->second);
    }
    long long rss = 0, pss = 0, rootPss = 0;
    int processes = 0;
    for (const pid_t pid : tree) {
        const std::filesystem::path proc = "/proc/" + std::to_string(pid);
        const long long processRss = fieldKb(proc / "status", "VmRSS");
        if (processRss == 0)
            continue; // gone, or a zombie
        const long long processPss = fieldKb(proc / "smaps_rollup", "Pss");
        if (pid == m_root)
            rootPss = processPss;
        rss += processRss;
        pss += processPss;
        ++processes;
    }
    m_peakRootPss = std::max(m_peakRootPss, rootPss);
    m_lastTree = tree;
    m_lastPss = pss;
    m_lastRootPss = rootPss;
    m_lastProcesses = processes;
    m_peakRss = std::max(m_peakRss, rss);
    m_peakPss = std::max(m_peakPss, pss);
    m_peakProcesses = std::max(m_peakProcesses, processes);
}

int ProcessTreeMemory::outsideSharers(const std::string& library) const
{
    int sharers = 0;
    for (const auto& [parent, pid] : childrenByParent()) {
        if (std::find(m_lastTree.begin(), m_lastTree.end(), pid) != m_lastTree.end())
            continue;
        std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
        for (std::string line; std::getline(maps, line);)
            if (line.find(library) != std::string::npos) {
                ++sharers;
                break;
            }
    }
    return sharers;
}

} // namespace ordalo::bench
