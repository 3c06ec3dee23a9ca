#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <string>

namespace ordalo {

// True when `host` resolves to an address other than the loopback addresses
// 127.0.0.1 and ::1; false when it resolves to nothing else or not at all.
bool HostResolvesOffLoopback(const std::string& host);

// The online test of the detector: this computer's own host name resolves to
// an address other than the loopback address.
bool ComputerIsOnline();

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

    explicit TINetDetector(QObject* parent = nullptr, Check check = ComputerIsOnline);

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

} // namespace ordalo
