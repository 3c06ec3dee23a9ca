#pragma once

#include "platform/ftp/EFtpError.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

// The file server's FTP client: connect and log in, change the remote folder,
// download single files in binary mode with a progress event.
//
// Everything runs on the calling thread. A download blocks; OnPacketRecvd is
// called from inside it after every received packet, so a handler may pump
// window messages and may call Abort. It must not start another transfer or
// destroy this object.
//
// The password is handed to libcurl as an option, never put into an address,
// and no protocol trace is ever switched on, so it cannot reach a log.
class TNMFTP {
public:
    TNMFTP();
    ~TNMFTP();
    TNMFTP(const TNMFTP&) = delete;
    TNMFTP& operator=(const TNMFTP&) = delete;

    // Connection settings, taken by Connect; the connection keeps them until
    // it is closed or made anew.
    std::string Host;
    int Port = 21;
    std::string UserID;
    std::string Password;
    bool Passive = true;
    // Milliseconds a connection attempt may take, an answer of the server
    // may keep a request waiting and a download may move less than
    // kLowestRate for; a request that overstays raises. It is also a
    // download's grace: from then on, counted from its first byte, a
    // download whose average rate since that byte falls below kLowestRate
    // raises. 0 sets no limit of our own.
    int TimeOut = 0;

    // Bytes a second below which a download counts as stalled (see TimeOut):
    // a server that drips its file, or sends it in bursts far apart, would
    // otherwise hold the caller for as long as it likes. The average rule
    // bounds a download of n bytes to about n / kLowestRate seconds after
    // its first byte (TimeOut, when that is longer).
    static constexpr long kLowestRate = 1024;

    // Called during a download after every received packet: the bytes in
    // total as the server reported the file's size (0 when it did not) and
    // the bytes received so far.
    std::function<void(std::int64_t total, std::int64_t received)> OnPacketRecvd;

    // Connects and logs in. Raises EFtpError (Kind::Connect) on failure and
    // is then not connected.
    void Connect();
    bool Connected() const;

    // Changes the remote folder (relative to the current one, or absolute
    // with a leading "/"); an empty folder leaves it as it is. Raises when
    // not connected or when the server refuses the folder.
    void ChangeDir(const std::string& dir);

    // Closes the connection; a later transfer raises "Not Connected".
    void Disconnect();

    // Stops the transfer in progress (it raises Kind::Transfer); does
    // nothing when none runs.
    void Abort();

    // Downloads the remote file (a name in the remote folder, sent as these
    // bytes) into localPath, replacing it only when the whole file came.
    // Raises "Not Connected" when not connected, Kind::TooLarge as soon as
    // the file proves larger than maxBytes (by the size the server reports
    // or by the bytes that arrive), and an error when the server refuses the
    // file or the transfer breaks or stalls; no partial file is left.
    void Download(const std::string& remote, const std::filesystem::path& localPath, std::uintmax_t maxBytes);

    // Downloads a small remote file into memory, without progress events.
    // Raises like Download, and Kind::TooLarge when it exceeds maxBytes.
    std::string DownloadText(const std::string& remote, std::size_t maxBytes);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
