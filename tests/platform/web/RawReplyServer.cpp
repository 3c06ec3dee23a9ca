/*
 * Runs a loopback TCP listener on its own thread that reads each request's header block, answers
 * with a fixed byte string, and closes the connection. The constructor binds with port 0 so the
 * system picks a free port, reads that port back, and then starts serve. The destructor shuts the
 * listening socket down so that accept fails and serve returns, joins the thread, and only then
 * closes the socket.
 */
#include "RawReplyServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace ordalo::test {

RawReplyServer::RawReplyServer(std::string reply)
    : m_reply(std::move(reply))
{
    m_listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // If any step fails, this throws before the thread is started.
    if (m_listener < 0 || bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || listen(m_listener, 8) != 0 || getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("the raw server cannot listen");
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { serve(); });
}

RawReplyServer::~RawReplyServer()
{
    shutdown(m_listener, SHUT_RDWR); // ends the accept below
    m_thread.join();
    // Closing only after the join keeps serve from calling accept on a descriptor that is already
    // closed.
    close(m_listener);
}

std::string RawReplyServer::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

void RawReplyServer::serve()
{
    for (;;) {
        const int connection = accept(m_listener, nullptr, nullptr);
        if (connection < 0)
            return;
        std::string request;
        char buffer[4096];
        // Reads until the blank line that ends the headers, or until the peer closes or errors;
        // any body is left unread, and the reply goes out either way.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0)
                break;
            request.append(buffer, static_cast<std::size_t>(got));
        }
        // MSG_NOSIGNAL keeps a client that has already closed from raising SIGPIPE in the test
        // process; the result of send is ignored.
        send(connection, m_reply.data(), m_reply.size(), MSG_NOSIGNAL);
        close(connection);
    }
}

} // namespace ordalo::test
