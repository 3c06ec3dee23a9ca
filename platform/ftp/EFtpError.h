#pragma once

#include <stdexcept>
#include <string>

// An error of the FTP client. The kind tells callers that must tell them
// apart (a file the server refuses is not the same as a lost connection);
// the text is what the error dialog shows and never holds the password.
class EFtpError : public std::runtime_error {
public:
    enum class Kind {
        NotConnected, // no successful Connect (or Disconnect since)
        Connect,      // the server could not be reached or refused the login
        Refused,      // the server refused the folder or the file
        Transfer,     // the transfer broke off or was aborted
        TooLarge,     // a file read into memory exceeded its limit
        Local,        // the local file could not be written
    };

    EFtpError(Kind kind, const std::string& message)
        : std::runtime_error(message)
        , m_kind(kind)
    {
    }

    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};
