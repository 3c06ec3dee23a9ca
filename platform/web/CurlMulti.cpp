/*
 * Connects curl's socket interface to the Qt event loop. curl reports through onSocket which
 * sockets to watch and through onTimer when to wake. The socket notifiers and the single-shot
 * timer call act, which runs curl_multi_socket_action and then hands finished transfers to the
 * callback. The notifiers and the connections are tied to m_context, so their slots stop when it
 * is destroyed.
 */
#include "CurlMulti.h"

#include <QSocketNotifier>

#include <algorithm>
#include <vector>

namespace ordalo::web {

CurlMulti::CurlMulti(Finished finished)
    : m_finished(std::move(finished))
    , m_multi(curl_multi_init())
{
    m_timer.setSingleShot(true);
    // A timeout runs curl with CURL_SOCKET_TIMEOUT and no events, which lets curl handle its own
    // deadlines.
    QObject::connect(&m_timer, &QTimer::timeout, &m_context, [this] { act(CURL_SOCKET_TIMEOUT, 0); });
    // `this` is given to curl as user data and the static callbacks cast it back, so the object
    // must stay at one address; copying is deleted.
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETFUNCTION, &CurlMulti::onSocket);
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERFUNCTION, &CurlMulti::onTimer);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERDATA, this);
}

CurlMulti::~CurlMulti()
{
    // Handles still running are the owner's to free; the multi handle must
    // not outlive them in a transfer, so the owner removes them first.
    curl_multi_cleanup(m_multi);
    m_timer.stop();
}

bool CurlMulti::add(CURL* easy)
{
    // curl asks for a timer through onTimer when a handle is added, so the transfer starts on a
    // later turn of the event loop.
    return curl_multi_add_handle(m_multi, easy) == CURLM_OK;
}

void CurlMulti::remove(CURL* easy)
{
    curl_multi_remove_handle(m_multi, easy);
}

int CurlMulti::onSocket(CURL*, curl_socket_t socket, int what, void* self, void*)
{
    static_cast<CurlMulti*>(self)->watch(socket, what);
    return 0;
}

int CurlMulti::onTimer(CURLM*, long timeoutMs, void* self)
{
    auto* multi = static_cast<CurlMulti*>(self);
    // A negative timeout means curl wants no timer. Others are capped at one day (86,400,000 ms)
    // to fit the timer's int, and 0 fires on the next loop turn.
    if (timeoutMs < 0)
        multi->m_timer.stop();
    else
        multi->m_timer.start(static_cast<int>(std::min<long>(timeoutMs, 24L * 3600 * 1000)));
    return 0;
}

void CurlMulti::watch(curl_socket_t socket, int what)
{
    // Called inside curl, possibly from a notifier's own signal: a notifier
    // that is no longer wanted is switched off at once and freed later.
    auto retire = [](QSocketNotifier*& notifier) {
        if (notifier) {
            notifier->setEnabled(false);
            notifier->deleteLater();
            notifier = nullptr;
        }
    };
    // operator[] creates an empty Watch the first time a socket is seen.
    Watch& watch = m_watches[socket];
    // CURL_POLL_REMOVE sets neither flag, so both notifiers are retired before the entry is
    // erased. A switch from IN to OUT retires only the read notifier.
    const bool wantRead = what == CURL_POLL_IN || what == CURL_POLL_INOUT;
    const bool wantWrite = what == CURL_POLL_OUT || what == CURL_POLL_INOUT;
    if (!wantRead)
        retire(watch.read);
    if (!wantWrite)
        retire(watch.write);
    if (what == CURL_POLL_REMOVE) {
        m_watches.erase(socket);
        return;
    }
    auto make = [this, socket](QSocketNotifier::Type type, int events) {
        // Parenting to m_context frees every notifier with the object, even one still in the map.
        auto* notifier = new QSocketNotifier(static_cast<qintptr>(socket), type, &m_context);
        QObject::connect(notifier, &QSocketNotifier::activated, &m_context,
                         [this, socket, events] { act(socket, events); });
        return notifier;
    };
    // An existing notifier is kept when curl repeats a request, so no socket gets two notifiers of
    // one kind.
    if (wantRead && !watch.read)
        watch.read = make(QSocketNotifier::Read, CURL_CSELECT_IN);
    if (wantWrite && !watch.write)
        watch.write = make(QSocketNotifier::Write, CURL_CSELECT_OUT);
}

void CurlMulti::act(curl_socket_t socket, int events)
{
    int running = 0;
    curl_multi_socket_action(m_multi, socket, events, &running);
    // Finished transfers are collected after every action, whether it came from a socket or from
    // the timer.
    reportFinished();
}

void CurlMulti::reportFinished()
{
    // Messages are gathered first, so the callback, which may free or re-add a handle, never runs
    // while curl's message queue is being read.
    std::vector<std::pair<CURL*, CURLcode>> finished;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(m_multi, &left))
        if (message->msg == CURLMSG_DONE)
            finished.emplace_back(message->easy_handle, message->data.result);
    for (const auto& [easy, result] : finished) {
        // The handle leaves the multi before the report, so the callback may free it or add it
        // again.
        curl_multi_remove_handle(m_multi, easy);
        m_finished(easy, result);
    }
}

} // namespace ordalo::web
