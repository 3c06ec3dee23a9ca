#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

namespace ordalo::bench {

// A program the benchmark starts: in a process group of its own (so that it
// and whatever it starts end together), with the benchmark's environment
// plus `environment`. Its standard output goes to a pipe the benchmark reads
// or to /dev/null; its standard error to the benchmark's or to /dev/null.
// The group is killed when the object goes, unless the program has been
// waited for.
class ChildProcess {
public:
    struct Options {
        std::vector<std::string> arguments; // the program first, found on PATH
        std::map<std::string, std::string> environment;
        std::filesystem::path workingDir; // the benchmark's own when empty
        bool readOutput = false;
        bool showErrors = true;
        // Its standard error goes where its output goes (with readOutput, to
        // the pipe the benchmark reads).
        bool errorsWithOutput = false;
    };

    explicit ChildProcess(const Options& options); // throws when it cannot start
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return m_pid; }

    // The next line of its output, without the line end; throws when none
    // comes within `limit` or the output ends first.
    std::string readLine(std::chrono::milliseconds limit);
    // The rest of its output, up to its end.
    std::string readAll();

    // Waits for the program; its exit code, or -1 when a signal ended it.
    int wait();
    // Sends `signal` to its process group and waits for the program (at
    // most ten seconds, then it is killed); then kills what is left of the
    // group.
    void stop(int signal);

private:
    pid_t m_pid = -1;
    int m_output = -1;
    bool m_waited = false;
    std::string m_pending;
};

// Runs a program to its end with its output read; throws, naming it, when it
// fails. Its standard output.
std::string runProgram(const ChildProcess::Options& options);

// Runs a program to its end, its output and errors to /dev/null; the wall-clock
// milliseconds it took. Throws when it fails.
double timeProgram(const std::vector<std::string>& arguments);

} // namespace ordalo::bench
