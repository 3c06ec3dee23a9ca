#pragma once

#include "support/TempDir.h"

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace ordalo::test {

// The small catalogue that the stand-in mall serves in most tests
// (tests/ordering/fixtures/catalogue).
std::filesystem::path catalogueFixture();

// The stand-in mall (build/tools/ordalo-mall) run for one test on a free
// loopback port, with its request log in a temporary folder. Stopped with
// SIGTERM when the object goes.
class MallServer {
public:
    struct Options {
        Options(std::filesystem::path dir, std::vector<std::string> names = {})
            : dataDir(std::move(dir))
            , scenarios(std::move(names))
        {
        }
        std::filesystem::path dataDir;
        std::string user = "pharm01";
        std::string password = "secret";
        std::vector<std::string> scenarios; // started with these
        std::string imageHost;
        // POST paths, or the sign-in's path, answered with a file's bytes,
        // read at each request (the sign-in's once it has signed in).
        std::vector<std::pair<std::string, std::filesystem::path>> replies;
    };

    // One line of the mall's request log.
    struct LoggedRequest {
        std::string method;
        std::string target; // path with query
        std::string cookie; // empty when the request had none
    };

    // A plain answer of the mall, for what the tests ask it directly.
    struct Answer {
        int status = 0;
        std::vector<std::string> headers;                  // "Name: value" lines
        std::string body;                                  // the bytes as sent
        std::string header(const std::string& name) const; // first value, "" when none
    };

    // Starts the mall and waits until it listens; throws std::runtime_error
    // when it does not.
    explicit MallServer(Options options);
    ~MallServer();
    MallServer(const MallServer&) = delete;
    MallServer& operator=(const MallServer&) = delete;

    int port() const { return m_port; }
    // The folder the mall was started on.
    const std::filesystem::path& dataDir() const { return m_options.dataDir; }
    // "http://127.0.0.1:P": the client's MallUrl.
    std::string url() const;

    std::vector<LoggedRequest> requests() const;

    // Replaces the mall's scenarios while it runs.
    void setScenarios(const std::vector<std::string>& names);

    // A GET or a POST (body CR LF) on a connection of its own, HTTP/1.0.
    Answer get(const std::string& target, const std::string& cookie = "") const;
    Answer post(const std::string& target, const std::string& cookie = "") const;

    // Signs the user in as the sign-in pane does; returns the session cookie
    // ("NAME=value") or throws.
    std::string signIn() const;

    // Sends SIGTERM and waits; returns the exit status (-1 when it had to be killed).
    int stop();

private:
    Answer request(const std::string& head, const std::string& body) const;

    Options m_options;
    TempDir m_dir;
    pid_t m_pid = -1;
    int m_port = 0;
};

} // namespace ordalo::test
