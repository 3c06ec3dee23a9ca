#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class QProcess;

namespace ordalo::test {

// A real FTP server for the tests: pyftpdlib run by /usr/bin/python3,
// serving `root` read-only on 127.0.0.1 to one user, passive data
// connections on loopback too. The constructor returns once the server
// accepts connections (it throws when it cannot start); the destructor
// stops it.
class FtpServer {
public:
    // A file sent as its own bytes in bursts of 6 KB, the first at once, then
    // one every `pause` seconds until its end.
    struct Bursts {
        std::string name;
        double pause = 0;
    };
    // Files (present in the root) that a misbehaving server sends without
    // end (as fast as the client takes them, or one byte every half second)
    // or in bursts; it tells no size for them.
    struct Misbehaviour {
        std::vector<std::string> endless;
        std::vector<std::string> dripping;
        std::vector<Bursts> bursting;
    };

    // Port 0 picks a free port.
    FtpServer(const std::filesystem::path& root, const std::string& user, const std::string& password, int port = 0,
              const Misbehaviour& misbehaviour = {});
    ~FtpServer();
    FtpServer(const FtpServer&) = delete;
    FtpServer& operator=(const FtpServer&) = delete;

    int port() const { return m_port; }

    // Every file requested so far, relative to the root, in order.
    std::vector<std::string> retrieved() const;
    // Forgets the requests so far.
    void clearRetrieved();

    // Stops the server at once (connections in progress break off).
    void stop();

    // Freezes the server where it stands, its connections open: it reads,
    // answers and sends nothing until resumed (or stopped).
    void pause();
    void resume();

private:
    std::unique_ptr<QProcess> m_process;
    std::filesystem::path m_log;
    int m_port = 0;
};

// A port on 127.0.0.1 on which nothing listens (at the moment of the call).
int closedPort();

} // namespace ordalo::test
