#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ordalo::test {

// A loopback server that records the exact bytes of every request it gets
// and answers each with the bytes it was given.
class RawHttpServer {
public:
    enum class Mode {
        AnswerAndClose,    // one request per connection
        AnswerAndKeepOpen, // further requests on the same connection are answered too
        Silent,            // reads the request, then says nothing until the server stops
    };
    explicit RawHttpServer(std::string response, Mode mode = Mode::AnswerAndClose);
    ~RawHttpServer();
    RawHttpServer(const RawHttpServer&) = delete;
    RawHttpServer& operator=(const RawHttpServer&) = delete;

    int port() const { return m_port; }
    std::string url(const std::string& path) const;
    // The requests received so far, as raw bytes.
    std::vector<std::string> requests() const;
    // The connections accepted so far.
    int connections() const;

    // A loopback port on which nothing listens.
    static int closedPort();

private:
    void serve();
    void handle(int client);

    std::string m_response;
    Mode m_mode;
    int m_connections = 0;
    int m_port = 0; // set by the listener's initialiser: keep it declared first
    int m_listener = -1;
    bool m_stopping = false;
    mutable std::mutex m_mutex;
    std::condition_variable m_stopped;
    std::vector<std::string> m_requests;
    std::thread m_thread;
};

} // namespace ordalo::test
