#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdio>
#include <filesystem>

#include "foundation/SiteSettings.h"
#include "platform/app/TApplication.h"
#include "LoginTestSettings.h"
#include "support/TempDir.h"

// The login window runs under the program's own application object (its
// event dispatch shows the errors handlers leave), headless. The site
// settings are read once per run, so they are laid out and read here; each
// test then points the settings folder at a registry of its own.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);

    const ordalo::test::TempDir settingsHome;
    const std::filesystem::path conf = settingsHome / "Ordalo/ordalo.conf";
    std::filesystem::create_directories(conf.parent_path());
    ordalo::test::writeFile(conf, std::string("[Site]\nMallUrl=") + ordalo::test::kTestMallUrl +
                                      "\nAgentUrl=" + ordalo::test::kTestAgentUrl +
                                      "\nHelpPhone=" + ordalo::test::kTestHelpPhone + "\n");
    std::filesystem::permissions(conf, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    ::setenv("XDG_CONFIG_HOME", settingsHome.path().c_str(), 1);
    if (!ordalo::siteSettings().loaded()) {
        std::fprintf(stderr, "%s\n", ordalo::siteSettings().problem().c_str());
        return 1;
    }

    TApplication app(argc, argv);
    app.SetTitle("OrdaloPro");
    return RUN_ALL_TESTS();
}
