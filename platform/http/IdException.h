#pragma once

#include <stdexcept>
#include <string>

// What the HTTP client raises when a request fails.
class EIdException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The server answered with an HTTP error status (anything but 2xx).
class EIdHTTPProtocolException : public EIdException {
public:
    EIdHTTPProtocolException(int errorCode, const std::string& message)
        : EIdException(message), m_errorCode(errorCode) {}
    int ErrorCode() const { return m_errorCode; }

private:
    int m_errorCode;
};

// No exchange came about: refused or broken connection, an unknown host, the
// time limit passed, or a reply larger than the client accepts.
class EIdSocketError : public EIdException {
public:
    using EIdException::EIdException;
};
