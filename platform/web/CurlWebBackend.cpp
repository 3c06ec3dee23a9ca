#include "CurlWebBackend.h"

#include "CurlMulti.h"
#include "TagNames.h"
#include "WebAddress.h"
#include "WebDocumentError.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <ctime>
#include <optional>

namespace ordalo::web {

namespace {

constexpr const char* userAgent = "Mozilla/5.0 (X11; Linux x86_64) Ordalo";

void InitCurlOnce()
{
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
}

// One request under way: its handle and what has arrived so far.
struct Transfer {
    CURL* easy = nullptr;
    std::string body;
    std::size_t limit = 0;
    bool tooLarge = false;

    ~Transfer() { curl_easy_cleanup(easy); }

    static std::size_t onData(char* data, std::size_t size, std::size_t count, void* self)
    {
        auto* transfer = static_cast<Transfer*>(self);
        const std::size_t bytes = size * count;
        if (bytes > transfer->limit - transfer->body.size()) {
            transfer->tooLarge = true;
            return 0; // ends the transfer with a write error
        }
        transfer->body.append(data, bytes);
        return bytes;
    }
};

} // namespace

struct CurlWebBackend::Impl {
    explicit Impl(const Limits& limits)
        : limits(limits)
    {
        InitCurlOnce();
        share = curl_share_init();
        curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    }

    ~Impl()
    {
        cancelTransfer();
        curl_share_cleanup(share);
    }

    // Runs fn later from the event loop; it never runs once the pane is gone.
    template <typename Fn>
    void post(Fn fn)
    {
        QMetaObject::invokeMethod(&context, std::move(fn), Qt::QueuedConnection);
    }

    void cancelTransfer()
    {
        if (transfer) {
            multi.remove(transfer->easy);
            transfer.reset();
        }
    }

    void start(std::uint64_t navigation, const std::string& url)
    {
        if (navigation != serial)
            return;
        // The handler may close the pane: nothing of it is touched then.
        const QPointer<QObject> alive(&context);
        bool cancel = false;
        try {
            events->beforeNavigate(url, cancel);
        } catch (...) {
            if (alive && navigation == serial)
                busy = false;
            throw;
        }
        if (!alive || navigation != serial)
            return; // the pane is gone, or the handler opened another address
        if (cancel) {
            busy = false;
            return;
        }
        if (!begin(RequestUrl(url)))
            post([this, navigation] { fail(navigation, "요청을 보낼 수 없습니다."); });
    }

    bool begin(const std::string& requestUrl)
    {
        auto next = std::make_unique<Transfer>();
        next->easy = curl_easy_init();
        next->limit = limits.maxDocumentBytes;
        if (!next->easy)
            return false;
        CURL* easy = next->easy;
        curl_easy_setopt(easy, CURLOPT_URL, requestUrl.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 20L);
        curl_easy_setopt(easy, CURLOPT_SHARE, share);
        curl_easy_setopt(easy, CURLOPT_COOKIEFILE, ""); // the cookie engine, in memory only
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy, CURLOPT_USERAGENT, userAgent);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, limits.connectTimeoutSeconds);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, limits.stallSeconds);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT, limits.timeLimitSeconds);
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxDocumentBytes));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::onData);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, next.get());
        if (!multi.add(easy))
            return false;
        transfer = std::move(next);
        return true;
    }

    // A transfer has ended; its outcome becomes the pane's at the next turn
    // of the event loop, unless another navigation comes first.
    void finished(CURL* easy, CURLcode result)
    {
        if (!transfer || transfer->easy != easy)
            return;
        const std::unique_ptr<Transfer> done = std::move(transfer);
        const std::uint64_t navigation = serial;
        if (result != CURLE_OK) {
            const std::string reason = done->tooLarge
                ? "페이지가 " + std::to_string(limits.maxDocumentBytes) + "바이트보다 큽니다."
                : curl_easy_strerror(result);
            post([this, navigation, reason] { fail(navigation, reason); });
            return;
        }
        char* effectiveUrl = nullptr;
        curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &effectiveUrl);
        std::string address = CanonicalUrl(effectiveUrl ? effectiveUrl : "");
        std::string page = UpperCaseTagNames(done->body);
        post([this, navigation, address = std::move(address), page = std::move(page)]() mutable {
            complete(navigation, std::move(address), std::move(page));
        });
    }

    void complete(std::uint64_t navigation, std::string address, std::string page)
    {
        if (navigation != serial)
            return;
        location = std::move(address);
        document = std::move(page);
        busy = false;
        post([this, navigation] {
            if (navigation == serial)
                events->documentComplete();
        });
        events->navigateComplete();
    }

    void fail(std::uint64_t navigation, const std::string& reason)
    {
        if (navigation != serial)
            return;
        location = "about:blank";
        document.reset();
        busy = false;
        events->navigateError(reason);
    }

    std::vector<WebCookie> cookies() const
    {
        std::vector<WebCookie> cookies;
        CURL* reader = curl_easy_init();
        if (!reader)
            return cookies;
        curl_easy_setopt(reader, CURLOPT_SHARE, share);
        curl_easy_setopt(reader, CURLOPT_COOKIEFILE, "");
        curl_slist* lines = nullptr;
        if (curl_easy_getinfo(reader, CURLINFO_COOKIELIST, &lines) == CURLE_OK) {
            for (curl_slist* line = lines; line; line = line->next)
                if (std::optional<WebCookie> cookie = ParseCookieLine(line->data))
                    cookies.push_back(std::move(*cookie));
        }
        curl_slist_free_all(lines);
        curl_easy_cleanup(reader);
        return cookies;
    }

    Limits limits;
    Events* events = nullptr;
    QObject context; // receiver of the queued events; they die with it
    CURLSH* share = nullptr;
    CurlMulti multi{[this](CURL* easy, CURLcode result) { finished(easy, result); }};
    std::unique_ptr<Transfer> transfer;
    std::uint64_t serial = 0; // the current navigation; older events are dropped
    bool busy = false;
    std::string location;
    std::optional<std::string> document;
};

CurlWebBackend::CurlWebBackend()
    : CurlWebBackend(Limits{})
{
}

CurlWebBackend::CurlWebBackend(const Limits& limits)
    : d(std::make_unique<Impl>(limits))
{
}

CurlWebBackend::~CurlWebBackend() = default;

void CurlWebBackend::attach(Events& events)
{
    d->events = &events;
}

QWidget* CurlWebBackend::widget()
{
    return nullptr;
}

void CurlWebBackend::navigate(const std::string& url)
{
    d->cancelTransfer();
    const std::uint64_t navigation = ++d->serial;
    d->busy = true;
    d->post([impl = d.get(), navigation, url] { impl->start(navigation, url); });
}

void CurlWebBackend::openPageFile(const std::string&)
{
    d->cancelTransfer();
    const std::uint64_t navigation = ++d->serial;
    d->busy = true;
    d->post([impl = d.get(), navigation] { impl->fail(navigation, "숨은 창은 파일을 열지 않습니다."); });
}

std::string CurlWebBackend::locationUrl() const
{
    return d->location;
}

bool CurlWebBackend::busy() const
{
    return d->busy;
}

void CurlWebBackend::stop()
{
    d->cancelTransfer();
    ++d->serial;
    d->busy = false;
}

std::string CurlWebBackend::documentCookie()
{
    if (!d->document)
        throw WebDocumentError(kNoDocumentError);
    return DocumentCookieText(d->cookies(), d->location, static_cast<std::int64_t>(std::time(nullptr)));
}

std::string CurlWebBackend::documentOuterHtml()
{
    if (!d->document)
        throw WebDocumentError(kNoDocumentError);
    return *d->document;
}

void CurlWebBackend::runScript(const std::string&, WebScriptCallback done)
{
    d->post([done = std::move(done)] {
        if (done)
            done(WebScriptResult{false, {}, "숨은 창에서는 스크립트를 실행하지 않습니다."});
    });
}

std::vector<WebCookie> CurlWebBackend::cookies() const
{
    return d->cookies();
}

} // namespace ordalo::web
