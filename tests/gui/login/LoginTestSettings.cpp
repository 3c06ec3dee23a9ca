#include "LoginTestSettings.h"

#include "foundation/SiteSettings.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace ordalo::test {
namespace {

// The site settings are read once per run: they are laid out and read
// before the first test, which then points the settings folder at a
// registry of its own.
class SiteSettingsEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        m_home = std::make_unique<TempDir>();
        const std::filesystem::path conf = *m_home / "Ordalo/ordalo.conf";
        std::filesystem::create_directories(conf.parent_path());
        writeFile(conf,
                  std::string("[Site]\nMallUrl=") + kTestMallUrl + "\nAgentUrl=" + kTestAgentUrl
                      + "\nHelpPhone=" + kTestHelpPhone + "\n");
        std::filesystem::permissions(conf, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        ::setenv("XDG_CONFIG_HOME", m_home->path().c_str(), 1);
        ASSERT_TRUE(siteSettings().loaded()) << siteSettings().problem();
    }

private:
    std::unique_ptr<TempDir> m_home;
};

[[maybe_unused]] ::testing::Environment* const kSiteSettings =
    ::testing::AddGlobalTestEnvironment(new SiteSettingsEnvironment);

} // namespace
} // namespace ordalo::test
