#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace ordalo::bench {

// The resident memory of a process and every process below it (a program
// with the browser engine's helper processes), sampled: each sample adds up
// the tree's resident set (RSS) and its proportional set (PSS, each shared
// page divided among the processes sharing it), and the peaks are kept.
class ProcessTreeMemory {
public:
    explicit ProcessTreeMemory(pid_t root)
        : m_root(root)
    {
    }

    void sample();

    double peakRssMb() const { return m_peakRss / 1024.0; }
    double peakPssMb() const { return m_peakPss / 1024.0; }
    // The root process's own peak proportional set.
    double peakRootPssMb() const { return m_peakRootPss / 1024.0; }
    // The most processes one sample found, the root included.
    int peakProcesses() const { return m_peakProcesses; }

    // The latest sample's proportional sets, the tree's and the root's, and
    // its processes.
    double lastPssMb() const { return m_lastPss / 1024.0; }
    double lastRootPssMb() const { return m_lastRootPss / 1024.0; }
    int lastProcesses() const { return m_lastProcesses; }

    // How many processes outside the latest sample's tree map a file whose
    // path holds `library`. Pages a process outside shares count partly to
    // it, so the tree's proportional sets read lower while such processes
    // run (another program of the browser engine, a test of it).
    int outsideSharers(const std::string& library) const;

private:
    pid_t m_root;
    long long m_peakRss = 0;     // kB
    long long m_peakPss = 0;     // kB
    long long m_peakRootPss = 0; // kB
    int m_peakProcesses = 0;
    std::vector<pid_t> m_lastTree;
    long long m_lastPss = 0;     // kB
    long long m_lastRootPss = 0; // kB
    int m_lastProcesses = 0;
};

} // namespace ordalo::bench
