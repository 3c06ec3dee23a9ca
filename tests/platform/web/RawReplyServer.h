#pragma once

#include <string>
#include <thread>

namespace ordalo::test {

// A TCP server on 127.0.0.1 at a free port that answers every connection with
// the same bytes, whatever was asked, and then closes it: for replies no
// HTTP server would send.
class RawReplyServer {
public:
    explicit RawReplyServer(std::string reply);
    ~RawReplyServer();
    RawReplyServer(const RawReplyServer&) = delete;
    RawReplyServer& operator=(const RawReplyServer&) = delete;

    std::string url(const std::string& path = "/") const;

private:
    void serve();

    std::string m_reply;
    int m_listener = -1;
    int m_port = 0;
    std::thread m_thread;
};

} // namespace ordalo::test
