#include "bench/startup/FileServer.h"

#include <random>
#include <stdexcept>

namespace ordalo::bench {
namespace {

std::string lastLine(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text.substr(text.find_last_of('\n') + 1);
}

std::string freshPassword()
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device random;
    std::string password;
    for (int i = 0; i < 16; ++i)
        password += kLetters[random() % (sizeof kLetters - 1)];
    return password;
}

} // namespace

FileServer::FileServer(const std::filesystem::path& catalog, const std::filesystem::path& served,
                       const std::filesystem::path& keys)
    : m_folder(served)
    , m_password(freshPassword())
{
    const std::string tool = std::filesystem::path(ORDALO_BINARY_DIR) / "tools/ordalo-fileserver-content";
    m_publicKey = lastLine(runProgram({{tool, "--catalog", catalog, "--out", served, "--key", keys}, {}, {}}));
    if (m_publicKey.empty())
        throw std::runtime_error("the content tool printed no public key");

    m_server = std::make_unique<ChildProcess>(
        ChildProcess::Options{{"/usr/bin/python3", ORDALO_SOURCE_DIR "/tools/fileserver/ordalo-ftp-server.py",
                               served.string(), kUser, "0", (served.parent_path() / "ftp.log").string()},
                              {{"ORDALO_FTP_PASSWORD", m_password}},
                              {},
                              true});
    m_port = std::stoi(m_server->readLine(std::chrono::seconds(20)));
}

const std::vector<std::string>& FileServer::deliveredFiles()
{
    static const std::vector<std::string> files = {"version.ifo", "version.ifo.minisig", "ordalo.zip",
                                                   "ordalo.zip.minisig"};
    return files;
}

} // namespace ordalo::bench
