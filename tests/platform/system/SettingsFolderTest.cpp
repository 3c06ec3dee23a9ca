#include "platform/system/AtomicFile.h"
#include "platform/system/FileMode.h"
#include "platform/system/ScopedEnv.h"
#include "platform/system/SettingsFolder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace ordalo;
namespace fs = std::filesystem;

TEST(SettingsFolder, FollowsAnAbsoluteXdgConfigHomeElseHome)
{
    test::ScopedEnv env;
    env.set("HOME", "/home/user");
    struct Case {
        std::optional<std::string> configHome;
        fs::path folder;
    };
    const Case cases[] = {
        {"/tmp/config", "/tmp/config/Ordalo"},
        {"relative/config", "/home/user/.config/Ordalo"},
        {"", "/home/user/.config/Ordalo"},
        {std::nullopt, "/home/user/.config/Ordalo"},
    };
    for (const Case& c : cases) {
        env.set("XDG_CONFIG_HOME", c.configHome);
        EXPECT_EQ(SettingsFolder("Ordalo"), c.folder) << c.configHome.value_or("(unset)");
    }
}

TEST(SettingsFolder, IsMadePrivateWithItsParents)
{
    test::TempDir dir;
    const fs::path folder = dir / "a" / "b" / "Ordalo";
    ASSERT_TRUE(MakePrivateFolder(folder));
    EXPECT_EQ(test::ModeOf(folder), 0700u);
    EXPECT_TRUE(MakePrivateFolder(folder));

    test::writeFile(dir / "file", "x");
    EXPECT_FALSE(MakePrivateFolder(dir / "file"));
    EXPECT_FALSE(MakePrivateFolder(dir / "file" / "Ordalo"));
}

TEST(AtomicFile, ReplacesWholeOrNotAtAll)
{
    test::TempDir dir;
    const fs::path file = dir / "values";
    test::writeFile(file, "old");
    fs::permissions(file, fs::perms::all);

    ASSERT_TRUE(WriteFileAtomically(file, "new", 0600));
    EXPECT_EQ(test::readFile(file), "new");
    EXPECT_EQ(test::ModeOf(file), 0600u) << "the mode given, whatever the old file had";

    std::string error;
    fs::create_directory(dir / "folder");
    test::writeFile(dir / "folder" / "inside", "kept");
    EXPECT_FALSE(WriteFileAtomically(dir / "folder", "x", 0600, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(test::readFile(dir / "folder" / "inside"), "kept");
    EXPECT_FALSE(WriteFileAtomically(dir / "missing" / "values", "x", 0600, &error));

    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path()))
        ++entries;
    EXPECT_EQ(entries, 2) << "no temporary file left behind";
}
