#include "platform/system/DesktopFolder.h"
#include "platform/system/ScopedEnv.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace ordalo;
using namespace std::string_literals;
namespace fs = std::filesystem;

TEST(UserDirs, ReadsTheDesktopLineAndIgnoresWhatIsNotOne)
{
    const fs::path home = "/home/약사";
    struct Case {
        const char* what;
        std::string text;
        std::optional<fs::path> desktop;
    };
    const Case cases[] = {
        {"written by xdg-user-dirs",
         "# comment\nXDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\nXDG_DESKTOP_DIR=\"$HOME/바탕화면\"\n", home / "바탕화면"},
        {"absolute", "XDG_DESKTOP_DIR=\"/srv/desk top\"", fs::path("/srv/desk top")},
        {"home itself", "XDG_DESKTOP_DIR=\"$HOME/\"", home},
        {"bare home", "XDG_DESKTOP_DIR=$HOME", home},
        {"escaped quote", "XDG_DESKTOP_DIR=\"$HOME/a\\\"b\"", home / "a\"b"},
        {"CRLF and blanks", "  XDG_DESKTOP_DIR=\"$HOME/Desk\"  \r\n", home / "Desk"},
        {"last line wins", "XDG_DESKTOP_DIR=\"/a\"\nXDG_DESKTOP_DIR=\"/b\"\n", fs::path("/b")},
        {"bad line keeps earlier", "XDG_DESKTOP_DIR=\"/a\"\nXDG_DESKTOP_DIR=\"relative\"\n", fs::path("/a")},
        {"relative", "XDG_DESKTOP_DIR=\"Desktop\"", std::nullopt},
        {"other variable", "XDG_DESKTOP_DIRX=\"/a\"\nMY_XDG_DESKTOP_DIR=\"/b\"", std::nullopt},
        {"unclosed quote", "XDG_DESKTOP_DIR=\"/a", std::nullopt},
        {"text after quote", "XDG_DESKTOP_DIR=\"/a\"; rm -rf /", std::nullopt},
        {"command substitution", "XDG_DESKTOP_DIR=$(echo /a)", std::nullopt},
        {"other variable in path", "XDG_DESKTOP_DIR=\"$HOMEX/a\"", std::nullopt},
        {"NUL byte", "XDG_DESKTOP_DIR=\"/a\0b\""s, std::nullopt},
        {"commented out", "#XDG_DESKTOP_DIR=\"/a\"", std::nullopt},
        {"empty", "", std::nullopt},
        {"binary", "\xFF\x00\n=\"\"\\"s, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UserDirFromText(c.text, "XDG_DESKTOP_DIR", home), c.desktop) << c.what;
}

TEST(UserDirs, DesktopFolderFollowsTheUsersFileElseHomeDesktop)
{
    test::TempDir dir;
    test::ScopedEnv env;
    env.set("HOME", (dir / "home").string());
    env.set("XDG_CONFIG_HOME", (dir / "config").string());
    EXPECT_EQ(DesktopFolder(), dir / "home" / "Desktop");

    fs::create_directories(dir / "config");
    test::writeFile(dir / "config" / "user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/바탕 화면\"\n");
    EXPECT_EQ(DesktopFolder(), dir / "home" / "바탕 화면");

    env.set("XDG_CONFIG_HOME", std::nullopt);
    fs::create_directories(dir / "home" / ".config");
    test::writeFile(dir / "home" / ".config" / "user-dirs.dirs", "XDG_DESKTOP_DIR=\"/elsewhere\"\n");
    EXPECT_EQ(DesktopFolder(), fs::path("/elsewhere"));
}
