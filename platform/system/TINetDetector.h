#pragma once

#include <QObject>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

namespace ordalo {

// One network interface as the system lists it, with one of its addresses:
// an interface with several addresses is listed once for each.
struct NetInterface {
    std::string name;
    unsigned flags = 0;  // IFF_UP, IFF_RUNNING, IFF_LOOPBACK, ...
    std::string address; // IPv4 or IPv6 address as text; empty when it has none
};

// What the online test asks of the system. Each answer is a function, so a
// test can give answers of its own.
struct OnlineAnswers {
    // The addresses that this computer's own host name resolves to.
    std::function<std::vector<std::string>()> hostAddresses;
    // The network interfaces with their addresses.
    std::function<std::vector<NetInterface>()> interfaces;
};

// The addresses (as text) that `host` resolves to; none when it resolves to
// nothing or is empty.
std::vector<std::string> HostAddresses(const std::string& host);

// The answers of this computer: its host name's addresses and its interfaces.
OnlineAnswers SystemOnlineAnswers();

// The online rule: online when the host name resolves to an address other
// than the loopback addresses 127.0.0.1 and ::1, or when a network interface
// other than loopback is up and running and has an address.
bool IsOnlineBy(const OnlineAnswers& answers);

// The online test of the detector: the rule over this computer's answers.
bool ComputerIsOnline();

} // namespace ordalo

// Polls the online test on a timer and keeps the last answer. Enabled from
// the start; the first test runs at once, so Online() is meaningful before
// the first tick.
class TINetDetector : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Interval READ Interval WRITE setInterval)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)
    Q_PROPERTY(bool Online READ Online NOTIFY onlineChanged)

public:
    using Check = std::function<bool()>;

    explicit TINetDetector(QObject* parent = nullptr, Check check = ordalo::ComputerIsOnline);

    bool Online() const { return m_online; }
    int Interval() const { return m_timer.interval(); }
    void setInterval(int milliseconds) { m_timer.setInterval(milliseconds); }
    bool Enabled() const { return m_timer.isActive(); }
    void setEnabled(bool enabled);

signals:
    void onlineChanged(bool online);

private:
    void poll();

    Check m_check;
    QTimer m_timer;
    bool m_online = false;
};
