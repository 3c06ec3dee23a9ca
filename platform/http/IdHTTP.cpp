#include "platform/http/IdHTTP.h"

#include <curl/curl.h>

#include <cctype>
#include <memory>
#include <mutex>

namespace {

void initialiseCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Received {
    std::string body;
    std::vector<std::string> setCookies;
    std::size_t limit = 0;
    bool tooLarge = false;
};

std::size_t writeBody(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* received = static_cast<Received*>(user);
    const std::size_t bytes = size * count;
    if (received->body.size() + bytes > received->limit) {
        received->tooLarge = true;
        return 0; // makes curl stop with a write error
    }
    received->body.append(data, bytes);
    return bytes;
}

std::size_t readHeader(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* received = static_cast<Received*>(user);
    const std::size_t bytes = size * count;
    std::string line(data, bytes);
    // A new status line (after a 1xx answer) starts a new header block.
    if (line.rfind("HTTP/", 0) == 0)
        received->setCookies.clear();
    constexpr std::string_view name = "set-cookie:";
    if (line.size() > name.size()) {
        bool match = true;
        for (std::size_t i = 0; i < name.size() && match; ++i)
            match = static_cast<char>(std::tolower(static_cast<unsigned char>(line[i]))) == name[i];
        if (match) {
            std::string value = line.substr(name.size());
            const auto first = value.find_first_not_of(" \t");
            const auto last = value.find_last_not_of(" \t\r\n");
            received->setCookies.push_back(first == std::string::npos ? std::string()
                                                                      : value.substr(first, last - first + 1));
        }
    }
    return bytes;
}

using CurlHandle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using HeaderList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

// curl drops a header given with an empty value; "Name;" sends it as "Name:".
std::string curlHeaderLine(const std::string& line)
{
    const auto colon = line.find(':');
    if (colon != std::string::npos && line.find_first_not_of(" \t", colon + 1) == std::string::npos)
        return line.substr(0, colon) + ";";
    return line;
}

class Request {
public:
    explicit Request(const TIdHTTP& http)
        : m_curl(curl_easy_init(), &curl_easy_cleanup)
        , m_headers(nullptr, &curl_slist_free_all)
    {
        if (!m_curl)
            throw EIdSocketError("HTTP 클라이언트를 준비할 수 없습니다.");
        CURL* c = m_curl.get();
        curl_easy_setopt(c, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_0);
        curl_easy_setopt(c, CURLOPT_FRESH_CONNECT, 1L);
        curl_easy_setopt(c, CURLOPT_FORBID_REUSE, 1L);
        curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(c, CURLOPT_TIMEOUT, http.TimeLimitSeconds);
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, http.TimeLimitSeconds);
        curl_easy_setopt(c, CURLOPT_USERAGENT, http.UserAgent.c_str());
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &writeBody);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, &m_received);
        curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &readHeader);
        curl_easy_setopt(c, CURLOPT_HEADERDATA, &m_received);
        curl_easy_setopt(c, CURLOPT_ERRORBUFFER, m_error);
        m_received.limit = http.MaxReplySize;
        curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(http.MaxReplySize));
        addHeader("Accept: " + http.Accept);
        // An HTTP/1.0 server knows no 100-continue.
        addHeader("Expect:");
        for (const std::string& line : http.CustomHeaders)
            addHeader(curlHeaderLine(line));
    }

    CURL* handle() { return m_curl.get(); }

    void addHeader(const std::string& line)
    {
        curl_slist* list = curl_slist_append(m_headers.get(), line.c_str());
        if (!list)
            throw EIdSocketError("HTTP 클라이언트를 준비할 수 없습니다.");
        m_headers.release();
        m_headers.reset(list);
    }

    // Sends the request; returns the status. Throws EIdSocketError when no
    // exchange came about.
    long perform(const std::string& url)
    {
        CURL* c = m_curl.get();
        curl_easy_setopt(c, CURLOPT_URL, url.c_str());
        curl_easy_setopt(c, CURLOPT_HTTPHEADER, m_headers.get());
        const CURLcode rc = curl_easy_perform(c);
        if (m_received.tooLarge || rc == CURLE_FILESIZE_EXCEEDED)
            throw EIdSocketError(ordalo::TooLargeReplyError(m_received.limit) + ": " + url);
        if (rc != CURLE_OK)
            throw EIdSocketError(std::string(ordalo::kNoExchangeError) + ": " + url + " ("
                                 + (m_error[0] ? std::string(m_error) : curl_easy_strerror(rc)) + ")");
        long status = 0;
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
        return status;
    }

    Received& received() { return m_received; }

private:
    CurlHandle m_curl;
    HeaderList m_headers;
    Received m_received;
    char m_error[CURL_ERROR_SIZE] = {};
};

} // namespace

void TIdHTTP::Post(const std::string& url, const std::vector<std::string>& params, std::string& reply)
{
    reply.clear();
    initialiseCurlOnce();
    std::string body;
    for (const std::string& param : params)
        body += param + "\r\n";
    Request request(*this);
    if (!ContentType.empty())
        request.addHeader("Content-Type: " + ContentType);
    curl_easy_setopt(request.handle(), CURLOPT_POST, 1L);
    curl_easy_setopt(request.handle(), CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(request.handle(), CURLOPT_POSTFIELDS, body.data());
    const long status = request.perform(url);
    reply = std::move(request.received().body);
    if (status < 200 || status > 299)
        throw EIdHTTPProtocolException(static_cast<int>(status), ordalo::HttpStatusError(status) + ": " + url, reply);
}

TIdHTTPResponse TIdHTTP::Get(const std::string& url)
{
    initialiseCurlOnce();
    Request request(*this);
    curl_easy_setopt(request.handle(), CURLOPT_HTTPGET, 1L);
    TIdHTTPResponse response;
    response.ResponseCode = static_cast<int>(request.perform(url));
    response.Body = std::move(request.received().body);
    response.SetCookies = std::move(request.received().setCookies);
    return response;
}
