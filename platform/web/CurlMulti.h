#pragma once

#include <QObject>
#include <QTimer>
#include <curl/curl.h>

#include <functional>
#include <map>

class QSocketNotifier;

namespace ordalo::web {

// A curl multi handle driven by the Qt event loop of the thread that made it:
// curl's sockets are watched with socket notifiers and its timeouts with a
// timer, so transfers make progress only while that loop runs and nothing is
// sent or received inside add(). Finished transfers are reported through the
// callback given at construction, outside every curl call, and are then no
// longer part of the multi handle. Lives on one thread; not for sharing.
class CurlMulti {
public:
    using Finished = std::function<void(CURL* easy, CURLcode result)>;

    explicit CurlMulti(Finished finished);
    ~CurlMulti();
    CurlMulti(const CurlMulti&) = delete;
    CurlMulti& operator=(const CurlMulti&) = delete;

    // Starts a transfer; the easy handle stays the caller's.
    bool add(CURL* easy);
    // Ends a transfer early; nothing is reported for it.
    void remove(CURL* easy);

private:
    struct Watch {
        QSocketNotifier* read = nullptr;
        QSocketNotifier* write = nullptr;
    };

    static int onSocket(CURL* easy, curl_socket_t socket, int what, void* self, void* socketData);
    static int onTimer(CURLM* multi, long timeoutMs, void* self);
    void watch(curl_socket_t socket, int what);
    void act(curl_socket_t socket, int events);
    void reportFinished();

    Finished m_finished;
    QObject m_context; // parent of the socket notifiers
    QTimer m_timer;
    std::map<curl_socket_t, Watch> m_watches;
    CURLM* m_multi = nullptr;
};

} // namespace ordalo::web
