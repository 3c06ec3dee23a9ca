#pragma once

#include <httplib.h>

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ordalo::test {

// An HTTP server on 127.0.0.1 at a free port, on a thread of its own, standing
// in for the mall in the panes' tests. It keeps every request it answered.
class LoopbackServer {
public:
    struct Seen {
        std::string target; // path and query as requested
        std::string cookie; // the Cookie header, empty when none
    };

    // routes adds the handlers; it runs before the server listens.
    explicit LoopbackServer(const std::function<void(httplib::Server&)>& routes);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return m_port; }
    // "http://127.0.0.1:<port>" followed by path.
    std::string url(const std::string& path = "") const;
    std::vector<Seen> seen() const;
    // True when a request for exactly this target has been answered or is being answered.
    bool saw(const std::string& target) const;

private:
    httplib::Server m_server;
    int m_port = -1;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::vector<Seen> m_seen;
};

} // namespace ordalo::test
