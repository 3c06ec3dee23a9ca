#include "platform/system/TINetDetector.h"

#include <arpa/inet.h>
#include <climits>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace ordalo {

namespace {

bool IsLoopbackAddress(const sockaddr* address)
{
    if (address->sa_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(address);
        return v4->sin_addr.s_addr == htonl(INADDR_LOOPBACK);
    }
    if (address->sa_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
        return IN6_IS_ADDR_LOOPBACK(&v6->sin6_addr);
    }
    return true; // no other family counts as a network address
}

} // namespace

bool HostResolvesOffLoopback(const std::string& host)
{
    if (host.empty())
        return false;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0)
        return false;
    bool online = false;
    for (const addrinfo* entry = found; entry && !online; entry = entry->ai_next)
        online = entry->ai_addr && !IsLoopbackAddress(entry->ai_addr);
    freeaddrinfo(found);
    return online;
}

bool ComputerIsOnline()
{
    char name[HOST_NAME_MAX + 1] = {};
    if (gethostname(name, sizeof name - 1) != 0)
        return false;
    return HostResolvesOffLoopback(name);
}

TINetDetector::TINetDetector(QObject* parent, Check check)
    : QObject(parent)
    , m_check(std::move(check))
{
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &TINetDetector::poll);
    setEnabled(true);
}

void TINetDetector::setEnabled(bool enabled)
{
    if (enabled == m_timer.isActive())
        return;
    if (!enabled) {
        m_timer.stop();
        return;
    }
    poll();
    m_timer.start();
}

void TINetDetector::poll()
{
    const bool online = m_check && m_check();
    if (online == m_online)
        return;
    m_online = online;
    emit onlineChanged(online);
}

} // namespace ordalo
