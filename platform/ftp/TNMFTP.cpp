#include "platform/ftp/TNMFTP.h"

#include <curl/curl.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <limits>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* kNotConnected = "Not Connected";

void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool hasControlByte(const std::string& text)
{
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b < 0x20 || b == 0x7F;
    });
}

// A host name or address literal; anything that could change what the
// address means (user information, a path, a query) is refused.
bool isPlainHost(const std::string& host)
{
    if (host.empty() || hasControlByte(host))
        return false;
    return host.find_first_of("/\\?#@[] %") == std::string::npos;
}

// The remote name as it may appear in an error message: only when it is
// printable ASCII (remote names are sent as the server's own bytes).
std::string shownName(const std::string& remote)
{
    const bool printable = std::all_of(remote.begin(), remote.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b >= 0x20 && b < 0x7F;
    });
    return printable ? "\"" + remote + "\"" : std::string("(이름을 보일 수 없는 파일)");
}

} // namespace

struct TNMFTP::Impl {
    TNMFTP* owner = nullptr;
    CURL* curl = nullptr;
    // Runs the transfers; it keeps the connection from one to the next.
    CURLM* multi = nullptr;
    bool connected = false;
    bool busy = false;
    bool abortRequested = false;
    bool disconnectRequested = false;
    std::string remoteDir; // server bytes; a leading "/" when absolute, no trailing "/"
    // The settings as Connect found them; every transfer of the connection uses them.
    struct Session {
        std::string host;
        int port = 0;
        std::string user;
        std::string password;
        bool passive = true;
        int timeOut = 0;
    } session;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // State of the transfer in progress.
    std::function<bool(const char*, std::size_t)> sink;
    std::uintmax_t maxBytes = 0;
    bool reportProgress = false;
    bool sinkFailed = false;
    bool tooLarge = false;
    std::int64_t received = 0;
    std::exception_ptr callbackError;
    // When the first byte came, for the average rule (see TimeOut), and
    // whether the rule ended the transfer.
    std::optional<std::chrono::steady_clock::time_point> firstByteAt;
    bool tooSlow = false;

    ~Impl() { freeHandles(); }

    void freeHandles()
    {
        if (curl)
            curl_easy_cleanup(curl);
        if (multi)
            curl_multi_cleanup(multi);
        curl = nullptr;
        multi = nullptr;
    }

    void freshHandle()
    {
        freeHandles();
        initCurlOnce();
        curl = curl_easy_init();
        multi = curl_multi_init();
        if (!curl || !multi) {
            freeHandles();
            throw EFtpError(EFtpError::Kind::Connect, "FTP 클라이언트를 준비할 수 없습니다.");
        }
    }

    // Drives one transfer to its end. libcurl 7.88 sometimes, having the
    // server's passive-mode reply, waits for its next timer (up to a second)
    // before it opens the data connection: short waits let it go on at once.
    CURLcode run()
    {
        constexpr int kWaitMs = 10;
        if (curl_multi_add_handle(multi, curl) != CURLM_OK)
            return CURLE_OUT_OF_MEMORY;
        int running = 1;
        CURLMcode mc = CURLM_OK;
        while (mc == CURLM_OK && running) {
            mc = curl_multi_perform(multi, &running);
            if (mc == CURLM_OK && running)
                mc = curl_multi_poll(multi, nullptr, 0, kWaitMs, nullptr);
        }
        CURLcode rc = mc == CURLM_OK ? CURLE_OK : CURLE_RECV_ERROR;
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left))
            if (message->msg == CURLMSG_DONE && message->easy_handle == curl)
                rc = message->data.result;
        curl_multi_remove_handle(multi, curl);
        return rc;
    }

    std::string baseUrl() const
    {
        std::string host = session.host;
        if (host.find(':') != std::string::npos)
            host = "[" + host + "]";
        return "ftp://" + host + ":" + std::to_string(session.port) + "/";
    }

    // The non-empty "/"-separated parts of path, each escaped.
    std::vector<std::string> escapedParts(const std::string& path) const
    {
        std::vector<std::string> parts;
        std::size_t start = 0;
        while (start <= path.size()) {
            std::size_t end = path.find('/', start);
            if (end == std::string::npos)
                end = path.size();
            if (end > start) {
                char* part = curl_easy_escape(curl, path.data() + start, static_cast<int>(end - start));
                parts.emplace_back(part ? part : "");
                curl_free(part);
            }
            start = end + 1;
        }
        return parts;
    }

    // The address of a folder (ending in "/") or of a file in that folder.
    std::string urlFor(const std::string& folder, const std::string& file) const
    {
        std::vector<std::string> parts = escapedParts(folder);
        if (!folder.empty() && folder.front() == '/') {
            // curl's way of saying "from the server's root"
            if (parts.empty())
                parts.emplace_back("%2F");
            else
                parts.front() = "%2F" + parts.front();
        }
        std::string url = baseUrl();
        for (const std::string& part : parts)
            url += part + "/";
        const std::vector<std::string> fileParts = escapedParts(file);
        for (std::size_t i = 0; i < fileParts.size(); ++i)
            url += (i ? "/" : "") + fileParts[i];
        return url;
    }

    // The time-out in whole seconds, a part of a second counting as one.
    long timeOutSeconds() const { return (session.timeOut + 999) / 1000; }

    void setCommonOptions(const std::string& url, bool nobody)
    {
        curl_easy_reset(curl);
        errorBuffer[0] = '\0';
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_USERNAME, session.user.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, session.password.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
        curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, 0L);
        // The data connection goes to the control connection's address, never
        // to one the server names.
        curl_easy_setopt(curl, CURLOPT_FTP_SKIP_PASV_IP, 1L);
        // Protect the login with TLS when the server offers it; plain FTP otherwise.
        curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
        if (!session.passive)
            curl_easy_setopt(curl, CURLOPT_FTPPORT, "-");
        if (session.timeOut > 0) {
            const long seconds = timeOutSeconds();
            curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(session.timeOut));
            // A server that falls silent on the control connection (no
            // greeting, no answer to a command) is waited for no longer
            // than one that stops sending data.
            curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, seconds);
            curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, kLowestRate);
            curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, seconds);
        }
        curl_easy_setopt(curl, CURLOPT_NOBODY, nobody ? 1L : 0L);
        // A file the server itself says is too large is not even started.
        if (!nobody && maxBytes < static_cast<std::uintmax_t>(std::numeric_limits<curl_off_t>::max()))
            curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Impl::onProgress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        if (!nobody) {
            curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Impl::onWrite);
            curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
        }
    }

    // Whether the download, past its grace since its first byte, has moved
    // less than kLowestRate a second on average since that byte. libcurl's
    // own low-speed limit looks only at its last few seconds, so a server
    // that sends a burst now and then passes it for ever.
    bool belowLowestRate() const
    {
        if (session.timeOut <= 0 || !firstByteAt)
            return false;
        using namespace std::chrono;
        const std::int64_t ms = duration_cast<milliseconds>(steady_clock::now() - *firstByteAt).count();
        return ms > timeOutSeconds() * 1000 && received * 1000 < kLowestRate * ms;
    }

    // Called by libcurl at least once a second while a request runs, also
    // when no byte comes.
    static int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
    {
        auto* d = static_cast<Impl*>(user);
        if (d->abortRequested)
            return 1;
        if (d->belowLowestRate()) {
            d->tooSlow = true;
            return 1;
        }
        return 0;
    }

    static std::size_t onWrite(char* data, std::size_t size, std::size_t count, void* user)
    {
        auto* d = static_cast<Impl*>(user);
        const std::size_t bytes = size * count;
        if (d->abortRequested)
            return 0;
        if (bytes > 0 && !d->firstByteAt)
            d->firstByteAt = std::chrono::steady_clock::now();
        if (bytes > d->maxBytes - static_cast<std::uintmax_t>(d->received)) {
            d->tooLarge = true;
            return 0;
        }
        // No exception may cross libcurl's frames: keep it for after the transfer.
        try {
            if (!d->sink(data, bytes)) {
                d->sinkFailed = true;
                return 0;
            }
            d->received += static_cast<std::int64_t>(bytes);
            if (d->reportProgress && d->owner->OnPacketRecvd) {
                curl_off_t total = -1;
                curl_easy_getinfo(d->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
                d->owner->OnPacketRecvd(total > 0 ? total : 0, d->received);
            }
        } catch (...) {
            d->callbackError = std::current_exception();
            return 0;
        }
        return d->abortRequested ? 0 : bytes;
    }

    // Runs one request; returns libcurl's result. Re-entrant calls (from a
    // progress handler) are refused.
    void requireIdle() const
    {
        if (busy)
            throw EFtpError(EFtpError::Kind::Transfer, "다른 FTP 전송이 아직 진행 중입니다.");
    }

    CURLcode perform(const std::string& url, bool nobody)
    {
        requireIdle();
        busy = true;
        abortRequested = false;
        sinkFailed = false;
        tooLarge = false;
        received = 0;
        callbackError = nullptr;
        firstByteAt.reset();
        tooSlow = false;
        setCommonOptions(url, nobody);
        const CURLcode rc = run();
        busy = false;
        sink = nullptr;
        if (disconnectRequested) {
            disconnectRequested = false;
            closeConnection();
        }
        return rc;
    }

    void closeConnection()
    {
        connected = false;
        remoteDir.clear();
        session = {};
        freeHandles();
    }

    std::string reason(CURLcode rc) const
    {
        return errorBuffer[0] ? std::string(errorBuffer) : std::string(curl_easy_strerror(rc));
    }

    // The error for a failed transfer of `what`.
    EFtpError transferError(CURLcode rc, const std::string& what) const
    {
        switch (rc) {
        case CURLE_REMOTE_FILE_NOT_FOUND:
        case CURLE_FTP_COULDNT_RETR_FILE:
        case CURLE_REMOTE_ACCESS_DENIED:
            return EFtpError(EFtpError::Kind::Refused,
                             "파일 서버가 파일을 내주지 않습니다: " + what + " (" + reason(rc) + ")");
        case CURLE_ABORTED_BY_CALLBACK:
            if (tooSlow)
                return EFtpError(EFtpError::Kind::Transfer,
                                 "파일 서버가 파일을 보내기 시작한 뒤로 평균 초당 " + std::to_string(kLowestRate)
                                     + "바이트보다 느리게 보냅니다: " + what);
            return EFtpError(EFtpError::Kind::Transfer, "파일 받기가 중단되었습니다: " + what);
        case CURLE_OPERATION_TIMEDOUT:
            return EFtpError(EFtpError::Kind::Transfer,
                             "파일 서버가 " + std::to_string(timeOutSeconds())
                                 + "초 동안 응답하지 않거나 "
                                   "초당 "
                                 + std::to_string(kLowestRate) + "바이트보다 느리게 보냅니다: " + what);
        case CURLE_WRITE_ERROR:
            if (abortRequested)
                return EFtpError(EFtpError::Kind::Transfer, "파일 받기가 중단되었습니다: " + what);
            [[fallthrough]];
        default:
            return EFtpError(EFtpError::Kind::Transfer, "파일을 받지 못했습니다: " + what + " (" + reason(rc) + ")");
        }
    }

    void requireConnected() const
    {
        requireIdle();
        if (!connected || !curl)
            throw EFtpError(EFtpError::Kind::NotConnected, kNotConnected);
    }

    static void requireRemoteName(const std::string& remote)
    {
        if (remote.empty() || hasControlByte(remote))
            throw EFtpError(EFtpError::Kind::Refused,
                            "파일 서버에 요청할 수 없는 파일 이름입니다: " + shownName(remote));
    }

    // Runs a download of at most `limit` bytes into the sink; raises on
    // failure, with sinkError() when the sink refused the bytes.
    void download(const std::string& remote, std::uintmax_t limit, std::function<bool(const char*, std::size_t)> into,
                  bool progress, const std::function<EFtpError()>& sinkError)
    {
        requireConnected();
        requireRemoteName(remote);
        sink = std::move(into);
        maxBytes = limit;
        reportProgress = progress;
        const CURLcode rc = perform(urlFor(remoteDir, remote), false);
        if (callbackError)
            std::rethrow_exception(callbackError);
        // Once the bytes were refused, the server may still answer the
        // broken transfer before libcurl gives up: the refusal is the cause.
        if (rc == CURLE_FILESIZE_EXCEEDED || (rc != CURLE_OK && tooLarge && !abortRequested))
            throw EFtpError(EFtpError::Kind::TooLarge,
                            "파일이 " + std::to_string(limit) + "바이트보다 큽니다: " + shownName(remote));
        if (rc != CURLE_OK && sinkFailed && !abortRequested && sinkError)
            throw sinkError();
        if (rc != CURLE_OK)
            throw transferError(rc, shownName(remote));
    }
};

TNMFTP::TNMFTP()
    : d(std::make_unique<Impl>())
{
    d->owner = this;
}

TNMFTP::~TNMFTP() = default;

void TNMFTP::Connect()
{
    d->requireIdle();
    d->closeConnection();
    if (!isPlainHost(Host))
        throw EFtpError(EFtpError::Kind::Connect, "파일 서버 주소(FtpHost)가 올바르지 않습니다.");
    if (Port < 1 || Port > 65535)
        throw EFtpError(EFtpError::Kind::Connect,
                        "파일 서버 포트(FtpPort)가 올바르지 않습니다: " + std::to_string(Port));
    d->session = {Host, Port, UserID, Password, Passive, TimeOut};
    d->freshHandle();
    const CURLcode rc = d->perform(d->urlFor("", ""), true);
    if (rc != CURLE_OK) {
        const std::string why = d->reason(rc);
        d->closeConnection();
        throw EFtpError(EFtpError::Kind::Connect, "파일 서버에 연결할 수 없습니다: " + why);
    }
    d->connected = true;
}

bool TNMFTP::Connected() const
{
    return d->connected;
}

void TNMFTP::ChangeDir(const std::string& dir)
{
    if (dir.empty())
        return;
    d->requireConnected();
    if (hasControlByte(dir))
        throw EFtpError(EFtpError::Kind::Refused, "파일 서버의 폴더 이름이 올바르지 않습니다.");
    std::string target = dir.front() == '/' || d->remoteDir.empty() ? dir : d->remoteDir + "/" + dir;
    while (target.size() > 1 && target.back() == '/')
        target.pop_back();
    const CURLcode rc = d->perform(d->urlFor(target, ""), true);
    if (rc != CURLE_OK)
        throw EFtpError(EFtpError::Kind::Refused, "파일 서버가 폴더를 열어 주지 않습니다: " + d->reason(rc));
    d->remoteDir = target;
}

void TNMFTP::Disconnect()
{
    if (d->busy) {
        d->abortRequested = true;
        d->disconnectRequested = true;
        return;
    }
    d->closeConnection();
}

void TNMFTP::Abort()
{
    if (d->busy)
        d->abortRequested = true;
}

void TNMFTP::Download(const std::string& remote, const std::filesystem::path& localPath, std::uintmax_t maxBytes)
{
    d->requireConnected();
    Impl::requireRemoteName(remote);
    // The bytes go into a hidden file beside the target, which replaces the
    // target only once the whole file came; on any failure it is removed.
    std::filesystem::path folder = localPath.parent_path();
    if (folder.empty())
        folder = ".";
    std::string pattern = (folder / ".download-XXXXXX").string();
    const int fd = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        throw EFtpError(EFtpError::Kind::Local, "폴더에 파일을 쓸 수 없습니다: " + folder.string());
    fchmod(fd, 0644);
    int writeErrno = 0;
    auto toFile = [fd, &writeErrno](const char* data, std::size_t size) {
        while (size > 0) {
            const ssize_t n = ::write(fd, data, size);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                writeErrno = errno;
                return false;
            }
            data += n;
            size -= static_cast<std::size_t>(n);
        }
        return true;
    };
    const std::string partial = pattern;
    try {
        d->download(remote, maxBytes, toFile, true, [&] {
            return EFtpError(EFtpError::Kind::Local,
                             "파일을 쓸 수 없습니다: " + localPath.string() + " (" + std::strerror(writeErrno) + ")");
        });
    } catch (...) {
        ::close(fd);
        ::unlink(partial.c_str());
        throw;
    }
    const bool closed = ::close(fd) == 0;
    if (!closed || std::rename(partial.c_str(), localPath.c_str()) != 0) {
        const int err = errno;
        ::unlink(partial.c_str());
        throw EFtpError(EFtpError::Kind::Local,
                        "파일을 쓸 수 없습니다: " + localPath.string() + " (" + std::strerror(err) + ")");
    }
}

std::string TNMFTP::DownloadText(const std::string& remote, std::size_t maxBytes)
{
    std::string text;
    d->download(remote, maxBytes,
                [&text](const char* data, std::size_t size) {
                    text.append(data, size);
                    return true;
                },
                false, {});
    return text;
}
