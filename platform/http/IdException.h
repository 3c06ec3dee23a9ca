#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>

// What the HTTP client raises when a request fails.
class EIdException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The server answered with an HTTP error status (anything but 2xx); the
// error page it sent is kept as the exception's ErrorMessage.
class EIdHTTPProtocolException : public EIdException {
public:
    EIdHTTPProtocolException(int errorCode, const std::string& message, std::string errorPage = {})
        : EIdException(message)
        , m_errorCode(errorCode)
        , m_errorPage(std::move(errorPage))
    {
    }
    int ErrorCode() const { return m_errorCode; }
    const std::string& ErrorMessage() const { return m_errorPage; }

private:
    int m_errorCode;
    std::string m_errorPage;
};

// No exchange came about: refused or broken connection, an unknown host, the
// time limit passed, or a reply larger than the client accepts.
class EIdSocketError : public EIdException {
public:
    using EIdException::EIdException;
};

namespace ordalo {

// How the client's messages begin (a colon and the address follow): no
// exchange came about, the reply was larger than `limit` bytes, the server
// answered with the HTTP error `status`.
inline constexpr char kNoExchangeError[] = "서버와 통신할 수 없습니다";
inline std::string TooLargeReplyError(std::size_t limit)
{
    return "서버의 응답이 " + std::to_string(limit) + "바이트보다 큽니다";
}
inline std::string HttpStatusError(long status)
{
    return "서버가 오류로 응답했습니다 (HTTP " + std::to_string(status) + ")";
}

} // namespace ordalo
