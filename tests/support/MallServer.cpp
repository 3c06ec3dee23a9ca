/*
 * Runs the mall tool as a child process, reads its port from the first line it prints, and talks
 * to it over HTTP/1.0 sockets, one connection per call. The tool logs each request as a
 * tab-separated line in requests.log in the object's temporary folder, which requests parses. stop
 * ends the child with SIGTERM, falling back to SIGKILL, and the destructor calls it.
 */
#include "support/MallServer.h"

#include "support/Wait.h"

#include <arpa/inet.h>
#include <chrono>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace ordalo::test {
namespace {

// Reads the mall's first line of output; empty when none came within the
// patience.
std::string readLine(int fd)
{
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + kPatienceTime;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd waiting{fd, POLLIN, 0};
        if (::poll(&waiting, 1, 100) <= 0)
            continue;
        // Reads one byte at a time so nothing past the newline is taken; each poll waits 100 ms,
        // and end of file or a read error ends the wait with an empty line.
        char c = 0;
        if (::read(fd, &c, 1) != 1)
            break;
        if (c == '\n')
            return line;
        line += c;
    }
    return {};
}

} // namespace

std::string MallServer::Answer::header(const std::string& name) const
{
    for (const std::string& line : headers) {
        const auto colon = line.find(':');
        // A line matches only when its colon sits at the name's length and the letters agree in
        // any case; one space after the colon is dropped, so "Set-Cookie: SID=a; Path=/" gives
        // "SID=a; Path=/".
        if (colon == std::string::npos || colon != name.size())
            continue;
        bool same = true;
        for (std::size_t i = 0; i < colon && same; ++i)
            same =
                std::tolower(static_cast<unsigned char>(line[i])) == std::tolower(static_cast<unsigned char>(name[i]));
        if (same)
            return line.substr(colon + 1 + (colon + 1 < line.size() && line[colon + 1] == ' ' ? 1 : 0));
    }
    return {};
}

MallServer::MallServer(Options options)
    : m_options(std::move(options))
{
    const std::string program = std::string(ORDALO_BINARY_DIR) + "/tools/ordalo-mall";
    // m_dir, declared after m_options, is already made when its path goes into the arguments.
    std::vector<std::string> args = {program,
                                     "--port",
                                     "0",
                                     "--data",
                                     m_options.dataDir.string(),
                                     "--user",
                                     m_options.user,
                                     "--password",
                                     m_options.password,
                                     "--log",
                                     (m_dir / "requests.log").string()};
    if (!m_options.imageHost.empty())
        args.insert(args.end(), {"--image-host", m_options.imageHost});
    for (const std::string& name : m_options.scenarios)
        args.insert(args.end(), {"--scenario", name});
    for (const auto& [path, file] : m_options.replies)
        args.insert(args.end(), {"--reply", path + "=" + file.string()});
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    int out[2];
    // dup2 onto standard output gives the child a copy without close-on-exec, and closing the
    // write end here lets the read see end of file once the child exits.
    if (::pipe2(out, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    const int rc = posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (rc != 0) {
        ::close(out[0]);
        throw std::runtime_error("cannot start " + program);
    }
    const std::string line = readLine(out[0]);
    ::close(out[0]);
    const auto colon = line.rfind(':');
    if (line.find("listening") == std::string::npos || colon == std::string::npos) {
        stop();
        throw std::runtime_error("the stand-in mall did not start: " + line);
    }
    m_port = std::stoi(line.substr(colon + 1));
}

MallServer::~MallServer()
{
    stop();
}

std::filesystem::path catalogueFixture()
{
    return std::filesystem::path(ORDALO_SOURCE_DIR) / "tests" / "ordering" / "fixtures" / "catalogue";
}

std::string MallServer::url() const
{
    return "http://127.0.0.1:" + std::to_string(m_port);
}

int MallServer::stop()
{
    // m_pid is set to -1 once the child is reaped, so later calls return 0 without signalling.
    if (m_pid <= 0)
        return 0;
    ::kill(m_pid, SIGTERM);
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + kPatienceTime;
    while (std::chrono::steady_clock::now() < deadline) {
        // Polled every 25 ms until the patience runs out; the exit code is returned only for a
        // normal exit, and a death by signal gives -1.
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    ::kill(m_pid, SIGKILL);
    ::waitpid(m_pid, &status, 0);
    m_pid = -1;
    return -1;
}

std::vector<MallServer::LoggedRequest> MallServer::requests() const
{
    std::vector<LoggedRequest> logged;
    std::istringstream lines(readFile(m_dir / "requests.log"));
    std::string line;
    while (std::getline(lines, line)) {
        LoggedRequest request;
        // Log lines are method, target and cookie split by tabs: "GET\t/a?b=1\tSID=x" gives GET,
        // /a?b=1 and SID=x; with no second tab the cookie is empty.
        const auto first = line.find('\t');
        const auto second = line.find('\t', first + 1);
        request.method = line.substr(0, first);
        request.target = line.substr(first + 1, second - first - 1);
        request.cookie = second == std::string::npos ? std::string() : line.substr(second + 1);
        logged.push_back(request);
    }
    return logged;
}

void MallServer::setScenarios(const std::vector<std::string>& names)
{
    std::string list;
    // Names are joined with commas, {"a","b"} giving set=a,b; an empty list sends set= with
    // nothing after it.
    for (const std::string& name : names)
        list += (list.empty() ? "" : ",") + name;
    if (get("/test/scenario?set=" + list).status != 200)
        throw std::runtime_error("the stand-in mall refused the scenarios " + list);
}

MallServer::Answer MallServer::get(const std::string& target, const std::string& cookie) const
{
    // Only the request line and any cookie are built here; request adds Host, Content-Length and
    // the blank line.
    return request("GET " + target + " HTTP/1.0\r\n" + (cookie.empty() ? "" : "Cookie: " + cookie + "\r\n"), "");
}

MallServer::Answer MallServer::post(const std::string& target, const std::string& cookie) const
{
    return request("POST " + target + " HTTP/1.0\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                       + (cookie.empty() ? "" : "Cookie: " + cookie + "\r\n"),
                   "\r\n");
}

std::string MallServer::signIn() const
{
    // User and password go into the query as they stand; the returned cookie is cut at its first
    // ';'.
    const Answer answer = get("/cs/loginCkCs.do?userId=" + m_options.user + "&userPwd=" + m_options.password);
    const std::string cookie = answer.header("Set-Cookie");
    if (answer.status != 200 || cookie.empty())
        throw std::runtime_error("the stand-in mall refused the sign-in");
    return cookie.substr(0, cookie.find(';'));
}

MallServer::Answer MallServer::request(const std::string& head, const std::string& body) const
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(m_port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        if (fd >= 0)
            ::close(fd);
        throw std::runtime_error("cannot reach the stand-in mall");
    }
    // post's body of CR LF makes Content-Length 2; get's empty body makes it 0.
    const std::string bytes = head + "Host: 127.0.0.1:" + std::to_string(m_port)
        + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    std::string reply;
    char buffer[4096];
    // Under HTTP/1.0 the server closes after answering, so reading runs until that close, a
    // receive error, or 15 seconds without data.
    for (;;) {
        pollfd waiting{fd, POLLIN, 0};
        if (::poll(&waiting, 1, 15000) <= 0)
            break;
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0)
            break;
        reply.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);

    Answer answer;
    const auto headEnd = reply.find("\r\n\r\n");
    std::istringstream lines(reply.substr(0, headEnd));
    std::string line;
    // The status starts after the nine characters of "HTTP/1.0 ", so "HTTP/1.0 200 OK" gives 200;
    // each header line loses its trailing CR.
    if (std::getline(lines, line) && line.size() > 12)
        answer.status = std::atoi(line.c_str() + 9);
    while (std::getline(lines, line))
        answer.headers.push_back(line.substr(0, line.size() - (line.back() == '\r' ? 1 : 0)));
    // With no blank line the whole reply is read as head and the body is empty.
    answer.body = headEnd == std::string::npos ? std::string() : reply.substr(headEnd + 4);
    return answer;
}

} // namespace ordalo::test
