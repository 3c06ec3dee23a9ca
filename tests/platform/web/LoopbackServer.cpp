#include "LoopbackServer.h"

#include <chrono>
#include <stdexcept>

namespace ordalo::test {

LoopbackServer::LoopbackServer(const std::function<void(httplib::Server&)>& routes)
{
    // Requests are noted as they come in, so a test can wait for one whose
    // handler is still running.
    m_server.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response&) {
        std::lock_guard lock(m_mutex);
        m_seen.push_back({request.target, request.get_header_value("Cookie")});
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // One request per connection: a kept-alive connection would hold the
    // server's shutdown for its whole keep-alive time.
    m_server.set_keep_alive_max_count(1);
    routes(m_server);
    m_port = m_server.bind_to_any_port("127.0.0.1");
    if (m_port <= 0)
        throw std::runtime_error("the loopback server cannot listen");
    // The socket listens from here on: connections wait until the thread accepts them.
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
    // Until it runs, a stop would not reach it.
    while (!m_server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer()
{
    m_server.stop();
    m_thread.join();
}

std::string LoopbackServer::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

std::vector<LoopbackServer::Seen> LoopbackServer::seen() const
{
    std::lock_guard lock(m_mutex);
    return m_seen;
}

bool LoopbackServer::saw(const std::string& target) const
{
    std::lock_guard lock(m_mutex);
    for (const Seen& request : m_seen)
        if (request.target == target)
            return true;
    return false;
}

} // namespace ordalo::test
