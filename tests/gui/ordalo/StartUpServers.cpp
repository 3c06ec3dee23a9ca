#include "StartUpServers.h"

#include "foundation/SiteSettings.h"
#include "support/FileServerContent.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace ordalo::test {
namespace {

const char* const kFtpUser = "ordalo";
const char* const kFtpPassword = "ftp-secret";

class StartUpEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(m_catalogue.write(m_root / "catalog", error)) << error;
        // The returned public key goes into the settings below as FilePublicKey.
        const std::string publicKey = layOutFileServer(m_root / "catalog", m_root / "served", m_root / "keys");
        MallServer::Options options(m_root / "catalog");
        options.user = StartUpServers::kUser;
        options.password = StartUpServers::kPassword;
        m_mall.emplace(options);
        m_ftp.emplace(m_root / "served", kFtpUser, kFtpPassword);

        const std::filesystem::path config = m_root / "config";
        const std::filesystem::path conf = config / "Ordalo/ordalo.conf";
        std::filesystem::create_directories(conf.parent_path());
        writeFile(conf,
                  "[Site]\nMallUrl=" + m_mall->url() + "\nImageUrl=" + m_mall->url()
                      + "\nAgentUrl=" + StartUpServers::kAgentUrl + "\nLegalUrl=" + StartUpServers::kLegalUrl
                      + "\nMallDomain=" + StartUpServers::kMallDomain + "\nFlashHost=" + StartUpServers::kFlashHost
                      + "\nFtpHost=127.0.0.1\nFtpPort=" + std::to_string(m_ftp->port()) + "\nFtpUser=" + kFtpUser
                      + "\nFtpPassword=" + kFtpPassword + "\nFilePublicKey=" + publicKey + "\nMallTimeout=10\n");
        std::filesystem::permissions(conf, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        std::filesystem::create_directories(m_root / "home/Desktop");
        ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        ::setenv("HOME", (m_root / "home").c_str(), 1);
        // The config and home variables set above must already point at the written file when the
        // settings are first read here.
        ASSERT_TRUE(siteSettings().loaded()) << siteSettings().problem();

        m_servers.reset(new StartUpServers{*m_mall, *m_ftp, m_catalogue.counts(), m_root / "home/Desktop",
                                           std::filesystem::path(ORDALO_BINARY_DIR) / "program/UnzDll.dll"});
    }

    void TearDown() override
    {
        // StartUpServers holds references to the mall and FTP server, so it must go before they
        // do.
        m_servers.reset();
        m_ftp.reset();
        m_mall.reset();
    }

    static StartUpServers* servers() { return m_servers.get(); }

private:
    TempDir m_root;
    tools::SampleCatalogue m_catalogue{{.masters = 60, .seed = 7}};
    std::optional<MallServer> m_mall;
    std::optional<FtpServer> m_ftp;
    // Static, so the static servers() can reach it without an instance.
    static inline std::unique_ptr<StartUpServers> m_servers;
};

// Registered during static initialisation; gtest takes ownership of the environment and runs its
// SetUp before the first test.
[[maybe_unused]] ::testing::Environment* const kStartUp = ::testing::AddGlobalTestEnvironment(new StartUpEnvironment);

} // namespace

StartUpServers& startUpServers()
{
    return *StartUpEnvironment::servers();
}

} // namespace ordalo::test
