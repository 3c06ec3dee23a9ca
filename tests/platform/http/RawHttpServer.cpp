#include "platform/http/RawHttpServer.h"

#include "support/Wait.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace ordalo::test {
namespace {

int listenOnLoopback(int& port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        throw std::runtime_error("socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 16) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        throw std::runtime_error("cannot listen on loopback");
    }
    port = ntohs(address.sin_port);
    return fd;
}

// Reads one request: the header block and as many body bytes as it announces.
std::string readRequest(int client)
{
    std::string bytes;
    char buffer[4096];
    for (;;) {
        const auto headerEnd = bytes.find("\r\n\r\n");
        if (headerEnd != std::string::npos) {
            std::size_t bodyLength = 0;
            const auto at = bytes.find("Content-Length: ");
            if (at != std::string::npos && at < headerEnd)
                bodyLength = std::stoul(bytes.substr(at + 16));
            if (bytes.size() >= headerEnd + 4 + bodyLength)
                return bytes;
        }
        pollfd waiting{client, POLLIN, 0};
        if (::poll(&waiting, 1, kPatience) <= 0)
            return bytes;
        const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
        if (got <= 0)
            return bytes;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

} // namespace

RawHttpServer::RawHttpServer(std::string response, Mode mode)
    : m_response(std::move(response))
    , m_mode(mode)
    , m_listener(listenOnLoopback(m_port))
    , m_thread([this] { serve(); })
{
}

RawHttpServer::~RawHttpServer()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_stopped.notify_all();
    m_thread.join();
    ::close(m_listener);
}

std::string RawHttpServer::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

std::vector<std::string> RawHttpServer::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

int RawHttpServer::connections() const
{
    std::lock_guard lock(m_mutex);
    return m_connections;
}

int RawHttpServer::closedPort()
{
    int port = 0;
    ::close(listenOnLoopback(port));
    return port;
}

void RawHttpServer::serve()
{
    for (;;) {
        {
            std::lock_guard lock(m_mutex);
            if (m_stopping)
                return;
        }
        pollfd waiting{m_listener, POLLIN, 0};
        if (::poll(&waiting, 1, 50) <= 0)
            continue;
        const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client >= 0)
            handle(client);
    }
}

void RawHttpServer::handle(int client)
{
    {
        std::lock_guard lock(m_mutex);
        ++m_connections;
    }
    for (;;) {
        const std::string request = readRequest(client);
        if (request.empty())
            break;
        std::unique_lock lock(m_mutex);
        m_requests.push_back(request);
        if (m_mode == Mode::Silent) {
            m_stopped.wait(lock, [this] { return m_stopping; });
            break;
        }
        lock.unlock();
        std::size_t sent = 0;
        while (sent < m_response.size()) {
            const ssize_t n = ::send(client, m_response.data() + sent, m_response.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                break;
            sent += static_cast<std::size_t>(n);
        }
        if (m_mode == Mode::AnswerAndClose)
            break;
    }
    ::close(client);
}

} // namespace ordalo::test
