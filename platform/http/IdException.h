#pragma once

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
        : EIdException(message), m_errorCode(errorCode), m_errorPage(std::move(errorPage)) {}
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
