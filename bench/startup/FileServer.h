#pragma once

#include "bench/startup/ChildProcess.h"

#include <filesystem>
#include <memory>
#include <string>

namespace ordalo::bench {

// The file server of the benchmark: the catalogue laid out, zipped, listed
// and signed with a fresh key by the content tool (build/tools), offered
// read-only by the project's FTP server (pyftpdlib run by Debian's
// /usr/bin/python3) on 127.0.0.1.
class FileServer {
public:
    static constexpr const char* kUser = "ordalo";

    // Lays out `served` from `catalog` with a new key pair in `keys`, then
    // starts the server; throws when either fails.
    FileServer(const std::filesystem::path& catalog, const std::filesystem::path& served,
               const std::filesystem::path& keys);

    const std::filesystem::path& folder() const { return m_folder; }
    int port() const { return m_port; }
    const std::string& password() const { return m_password; }
    // The public key line, for the client's FilePublicKey setting.
    const std::string& publicKey() const { return m_publicKey; }
    // The files a client fetches at start-up, as the server names them.
    static const std::vector<std::string>& deliveredFiles();

private:
    std::filesystem::path m_folder;
    std::string m_password;
    std::string m_publicKey;
    std::unique_ptr<ChildProcess> m_server;
    int m_port = 0;
};

} // namespace ordalo::bench
