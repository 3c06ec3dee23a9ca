/*
 * Decides whether the computer is online from two answers: its network interfaces and the
 * addresses its own host name resolves to. A QObject polls that test on a timer and emits
 * onlineChanged only when the result changes. The answers come as functions, so IsOnlineBy can be
 * driven by other data. The system versions wrap getifaddrs, gethostname and getaddrinfo, copy the
 * results into vectors of text and free the C lists before returning.
 */
#include "platform/system/TINetDetector.h"

#include <arpa/inet.h>
#include <climits>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace ordalo {

namespace {

// NotAnAddress also covers the empty text of interface entries that have no IPv4 or IPv6 address.
enum class AddressKind { NotAnAddress, Loopback, Other };

// What an address written as text is: 127.0.0.1 and ::1 are the loopback
// addresses; any other IPv4 or IPv6 address is another.
AddressKind KindOf(const std::string& text)
{
    in_addr v4{};
    if (inet_pton(AF_INET, text.c_str(), &v4) == 1)
        return v4.s_addr == htonl(INADDR_LOOPBACK) ? AddressKind::Loopback : AddressKind::Other;
    in6_addr v6{};
    if (inet_pton(AF_INET6, text.c_str(), &v6) == 1)
        return IN6_IS_ADDR_LOOPBACK(&v6) ? AddressKind::Loopback : AddressKind::Other;
    return AddressKind::NotAnAddress;
}

// An IPv4 or IPv6 socket address as text; empty for any other family.
std::string AddressText(const sockaddr* address)
{
    // INET6_ADDRSTRLEN is large enough for the text of either family.
    char text[INET6_ADDRSTRLEN] = {};
    const void* bytes = nullptr;
    if (address && address->sa_family == AF_INET)
        bytes = &reinterpret_cast<const sockaddr_in*>(address)->sin_addr;
    else if (address && address->sa_family == AF_INET6)
        bytes = &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
    // A null address or any other family yields empty text.
    if (!bytes || !inet_ntop(address->sa_family, bytes, text, sizeof text))
        return {};
    return text;
}

std::vector<std::string> OwnHostAddresses()
{
    // Passing one byte less than the buffer keeps the last byte zero, so the name stays terminated
    // even if truncated.
    char name[HOST_NAME_MAX + 1] = {};
    if (gethostname(name, sizeof name - 1) != 0)
        return {};
    return HostAddresses(name);
}

std::vector<NetInterface> SystemInterfaces()
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return {};
    std::vector<NetInterface> interfaces;
    // Every list entry becomes one NetInterface, so an interface with three addresses appears
    // three times; a null name becomes "".
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next)
        interfaces.push_back({entry->ifa_name ? entry->ifa_name : "", entry->ifa_flags, AddressText(entry->ifa_addr)});
    freeifaddrs(list);
    return interfaces;
}

} // namespace

std::vector<std::string> HostAddresses(const std::string& host)
{
    if (host.empty())
        return {};
    addrinfo hints{};
    // Both families are asked for; fixing the socket type keeps an address from being listed once
    // per socket type.
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    // A failed lookup gives an empty list, which counts as "not online" for this answer.
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0)
        return {};
    std::vector<std::string> addresses;
    for (const addrinfo* entry = found; entry; entry = entry->ai_next)
        if (std::string text = AddressText(entry->ai_addr); !text.empty())
            addresses.push_back(std::move(text));
    freeaddrinfo(found);
    return addresses;
}

OnlineAnswers SystemOnlineAnswers()
{
    // The functions themselves are handed over, so the system is queried each time the rule runs,
    // not once here.
    return {OwnHostAddresses, SystemInterfaces};
}

bool IsOnlineBy(const OnlineAnswers& answers)
{
    // The interface list first: it is read at once, while a host name that
    // the hosts file does not hold may wait for the resolver.
    if (answers.interfaces)
        for (const NetInterface& interface : answers.interfaces()) {
            // The interface must be both up and running, must not be the loopback interface, and
            // must have any IPv4 or IPv6 address. For example, eth0 up and running with fe80::1
            // counts.
            const bool upAndRunning = (interface.flags & IFF_UP) && (interface.flags & IFF_RUNNING);
            if (upAndRunning && !(interface.flags & IFF_LOOPBACK)
                && KindOf(interface.address) != AddressKind::NotAnAddress)
                return true;
        }
    if (answers.hostAddresses)
        for (const std::string& address : answers.hostAddresses())
            if (KindOf(address) == AddressKind::Other)
                return true;
    return false;
}

bool ComputerIsOnline()
{
    return IsOnlineBy(SystemOnlineAnswers());
}

} // namespace ordalo

// Checks once a second by default. setEnabled(true) polls at once, so Online() is current when the
// constructor returns. That first onlineChanged is emitted before anyone can connect, so a new
// listener should read Online().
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
    // Asking for the state it is already in does nothing, so enabling twice does not poll twice.
    if (enabled == m_timer.isActive())
        return;
    if (!enabled) {
        m_timer.stop();
        return;
    }
    // Polling before starting the timer makes the answer current now instead of one interval
    // later.
    poll();
    m_timer.start();
}

void TINetDetector::poll()
{
    // A missing check counts as offline. Because m_online starts false, an offline first result
    // emits nothing.
    const bool online = m_check && m_check();
    if (online == m_online)
        return;
    m_online = online;
    emit onlineChanged(online);
}
