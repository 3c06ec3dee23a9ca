#include "bench/startup/ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

extern char** environ;

namespace ordalo::bench {
namespace {

using Clock = std::chrono::steady_clock;

std::vector<std::string> environmentWith(const std::map<std::string, std::string>& added)
{
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        if (!added.count(text.substr(0, text.find('='))))
            entries.push_back(text);
    }
    for (const auto& [name, value] : added)
        entries.push_back(name + "=" + value);
    return entries;
}

std::vector<char*> pointers(std::vector<std::string>& texts)
{
    std::vector<char*> out;
    for (std::string& text : texts)
        out.push_back(text.data());
    out.push_back(nullptr);
    return out;
}

} // namespace

ChildProcess::ChildProcess(const Options& options)
{
    if (options.arguments.empty())
        throw std::invalid_argument("no program to start");
    int pipeEnds[2] = {-1, -1};
    if (options.readOutput && ::pipe2(pipeEnds, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make a pipe");

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (options.readOutput)
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    else
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (options.errorsWithOutput)
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    else if (!options.showErrors)
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (!options.workingDir.empty())
        posix_spawn_file_actions_addchdir_np(&actions, options.workingDir.c_str());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);

    std::vector<std::string> arguments = options.arguments;
    std::vector<std::string> environment = environmentWith(options.environment);
    const int spawned = posix_spawnp(&m_pid, arguments.front().c_str(), &actions, &attributes,
                                     pointers(arguments).data(), pointers(environment).data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (options.readOutput) {
        ::close(pipeEnds[1]);
        m_output = pipeEnds[0];
    }
    if (spawned != 0) {
        if (m_output >= 0)
            ::close(m_output);
        throw std::runtime_error("cannot start " + options.arguments.front());
    }
}

ChildProcess::~ChildProcess()
{
    if (!m_waited)
        stop(SIGKILL);
    if (m_output >= 0)
        ::close(m_output);
}

std::string ChildProcess::readLine(std::chrono::milliseconds limit)
{
    const auto deadline = Clock::now() + limit;
    for (;;) {
        const std::size_t end = m_pending.find('\n');
        if (end != std::string::npos) {
            std::string line = m_pending.substr(0, end);
            m_pending.erase(0, end + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd ready{m_output, POLLIN, 0};
        if (left <= 0 || ::poll(&ready, 1, static_cast<int>(left)) <= 0)
            throw std::runtime_error("a started program said nothing in time");
        char buffer[4096];
        const ssize_t got = ::read(m_output, buffer, sizeof buffer);
        if (got <= 0)
            throw std::runtime_error("a started program ended its output early");
        m_pending.append(buffer, static_cast<std::size_t>(got));
    }
}

std::string ChildProcess::readAll()
{
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(m_output, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        m_pending.append(buffer, static_cast<std::size_t>(got));
    }
    return std::exchange(m_pending, {});
}

int ChildProcess::wait()
{
    if (m_waited)
        return -1;
    int status = 0;
    while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {}
    m_waited = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ChildProcess::stop(int signal)
{
    if (m_waited)
        return;
    ::kill(-m_pid, signal);
    // A program that does not end on the signal is killed.
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < deadline) {
        int status = 0;
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_waited = true;
            break;
        }
        ::usleep(20000);
    }
    // Whatever it started goes with it.
    ::kill(-m_pid, SIGKILL);
    wait();
}

std::string runProgram(const ChildProcess::Options& options)
{
    ChildProcess::Options reading = options;
    reading.readOutput = true;
    ChildProcess program(reading);
    std::string output = program.readAll();
    if (program.wait() != 0)
        throw std::runtime_error(options.arguments.front() + " failed");
    return output;
}

double timeProgram(const std::vector<std::string>& arguments)
{
    const auto start = Clock::now();
    ChildProcess program({arguments, {}, {}, false, false});
    if (program.wait() != 0)
        throw std::runtime_error(arguments.front() + " failed");
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace ordalo::bench
