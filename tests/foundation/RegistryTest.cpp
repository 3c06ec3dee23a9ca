/*
 * Checks the file-backed name/value store: any byte string round-trips as a name or a value, and a
 * damaged file yields what it can while the next write rewrites it in canonical form. A file that
 * cannot be read is never overwritten. The store file gets mode 0600 and its folder 0700, and no
 * temporary file is left behind. ReadRegValue and WriteRegValue keep the store under
 * XDG_CONFIG_HOME, falling back to HOME/.config when that variable is unset.
 */
#include "foundation/MD_Const.h"
#include "foundation/Registry.h"
#include "platform/system/FileMode.h"
#include "platform/system/ScopedEnv.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace ordalo;
using namespace std::string_literals;
namespace fs = std::filesystem;

namespace {

// Sorted, so the comparison does not depend on the order the directory lists its entries.
std::vector<std::string> Entries(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(Registry, EveryByteStringRoundTripsAsNameAndValue)
{
    test::TempDir dir;
    // Neither folder exists yet; the first write has to create both.
    const Registry store(dir / "Ordalo" / "registry");
    // Base64 names of file names carry "/", "+" and "="; the rest are bytes
    // the line format has to carry through.
    const std::pair<std::string, std::string> values[] = {
        {"KUAD", "MQ=="},
        {"KTMS", ""},
        {"", "the empty name"},
        {"YS50eHQ=", "Mw=="},
        {"T3JkYWxvX3Byby56aXA=", "MTI="},
        {"+/+/", "="},
        {"a=b", "c=d=="},
        {"=", "%"},
        {"%41", "%%"},
        {"line\nbreak", "cr\r\nlf"},
        {"nul\0byte"s, "\0"s},
        {"\x01\x1F\x7F", "\t"},
        {"바로 Ordalo", "약국"},
        {"\xFF\xFE\x80", "\xB0\xA1"},
        {" blank ", " "},
    };
    for (const auto& [name, value] : values)
        ASSERT_TRUE(store.write(name, value)) << name;

    // A second object reads from disk, so each value must survive in the file and not just in
    // memory.
    const Registry reread(dir / "Ordalo" / "registry");
    for (const auto& [name, value] : values)
        EXPECT_EQ(reread.read(name), value) << name;
    // One entry per pair: no two names were merged by the line format.
    EXPECT_EQ(reread.readAll()->size(), std::size(values));
    EXPECT_EQ(reread.read("KUAD="), std::nullopt);

    EXPECT_EQ(test::ModeOf(dir / "Ordalo" / "registry"), 0600u);
    EXPECT_EQ(test::ModeOf(dir / "Ordalo"), 0700u);
    // Only the store file is left; any temporary file used while writing is gone.
    EXPECT_EQ(Entries(dir / "Ordalo"), std::vector<std::string>{"registry"}) << "no temporary file left";
}

TEST(Registry, AWriteReplacesOneValueAndKeepsTheOthers)
{
    test::TempDir dir;
    const Registry store(dir / "registry");
    ASSERT_TRUE(store.write("KUAD", "MQ=="));
    ASSERT_TRUE(store.write("KTMS", "YWJj"));
    // The second write of KUAD replaces its value and leaves KTMS alone.
    ASSERT_TRUE(store.write("KUAD", "MA=="));
    EXPECT_EQ(store.read("KUAD"), "MA==");
    EXPECT_EQ(store.read("KTMS"), "YWJj");
}

TEST(Registry, ReadingAMissingValueMakesTheKey)
{
    test::TempDir dir;
    const Registry store(dir / "config" / "Ordalo" / "registry");
    // Even a read of a missing value creates the file and its folders, with the same modes a write
    // gives.
    EXPECT_EQ(store.read("KUAD"), std::nullopt);
    EXPECT_TRUE(fs::is_regular_file(dir / "config" / "Ordalo" / "registry"));
    EXPECT_EQ(test::ModeOf(dir / "config" / "Ordalo" / "registry"), 0600u);
    EXPECT_EQ(test::ModeOf(dir / "config" / "Ordalo"), 0700u);
}

TEST(Registry, AWriteTightensAFileOthersCouldRead)
{
    test::TempDir dir;
    test::writeFile(dir / "registry", "KUAD=MQ==\n");
    ::chmod((dir / "registry").c_str(), 0644);
    // The write narrows 0644 to 0600 and keeps the value already stored in the file.
    ASSERT_TRUE(Registry(dir / "registry").write("ROCD", "MA=="));
    EXPECT_EQ(test::ModeOf(dir / "registry"), 0600u);
    EXPECT_EQ(Registry(dir / "registry").read("KUAD"), "MQ==");
}

TEST(Registry, ADamagedFileIsReadAsFarAsItMakesSenseAndMendedByTheNextWrite)
{
    struct Case {
        const char* what;
        std::string text;
        std::optional<std::string> kuad;
    };
    // Worked rules: a bad escape spoils only its own line, a raw control byte or NUL spoils the
    // line, the later of two equal names wins, escapes are decoded in either letter case, and the
    // first = ends the name, so "KUAD==MQ==" gives "=MQ==".
    const Case cases[] = {
        {"empty", "", std::nullopt},
        {"no final line break", "KUAD=MQ==", "MQ=="},
        {"CRLF", "KUAD=MQ==\r\nKTMS=YWJj\r\n", "MQ=="},
        {"line without =", "garbage\nKUAD=MQ==\n", "MQ=="},
        {"broken escape elsewhere", "%G1=x\nKUAD=MQ==\n", "MQ=="},
        {"escape cut short", "KUAD=MQ%3", std::nullopt},
        {"escape at the end", "KUAD=MQ%", std::nullopt},
        {"raw control byte", "KUAD=M\x01Q\n", std::nullopt},
        {"raw NUL", "KUAD=M\0Q\n"s, std::nullopt},
        {"same name twice: the later one", "KUAD=MA==\nKUAD=MQ==\n", "MQ=="},
        {"lower-case escape", "KUAD=MQ%3d%3D\n", "MQ=="},
        {"the first = ends the name", "KUAD==MQ==\nKUAD%3D=x\n", "=MQ=="},
        {"name escaped", "%4BUAD=MQ==\n", "MQ=="},
        {"blank lines", "\n\n\nKUAD=MQ==\n\n", "MQ=="},
        {"binary", "\xFF\xFE\0\x01=\n=\n%%%\n"s, std::nullopt},
        {"very long line", std::string(1 << 20, 'A') + "=x\nKUAD=MQ==\n", "MQ=="},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        test::writeFile(dir / "registry", c.text);
        const Registry store(dir / "registry");
        EXPECT_EQ(store.read("KUAD"), c.kuad) << c.what;

        const auto before = store.readAll();
        ASSERT_TRUE(before) << c.what;
        ASSERT_TRUE(store.write("ROCD", "MA==")) << c.what;
        auto expected = *before;
        expected["ROCD"] = "MA==";
        // The write keeps every pair that could be read before and adds ROCD.
        EXPECT_EQ(store.readAll(), expected) << c.what << ": what could be read is kept";
        // The file now holds exactly the canonical text for those pairs, so unreadable lines are
        // gone.
        EXPECT_EQ(test::readFile(dir / "registry"), Registry::format(expected)) << c.what;
    }
}

TEST(Registry, AFileThatCannotBeReadIsNeverOverwritten)
{
    test::TempDir dir;
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
    };
    // A folder in place of the file, and a file one byte over maxFileSize.
    const Case cases[] = {
        {"a folder", [](const fs::path& file) { fs::create_directory(file); }},
        {"too big",
         [](const fs::path& file) {
             test::writeFile(file, "KUAD=MQ==\n");
             fs::resize_file(file, Registry::maxFileSize + 1);
         }},
    };
    for (const Case& c : cases) {
        const fs::path file = dir / c.what;
        c.make(file);
        // A folder has no size to compare, so it is recorded as 0 and never checked.
        const auto sizeBefore = fs::is_regular_file(file) ? fs::file_size(file) : 0;
        const Registry store(file);
        EXPECT_EQ(store.read("KUAD"), std::nullopt) << c.what;
        // The write fails rather than replacing what could not be read.
        EXPECT_FALSE(store.write("KUAD", "MA==")) << c.what;
        if (fs::is_regular_file(file)) {
            EXPECT_EQ(fs::file_size(file), sizeBefore) << c.what;
        }
    }
}

TEST(RegValues, LiveInTheSettingsFolderOfTheUser)
{
    test::TempDir dir;
    test::ScopedEnv env;
    // With XDG_CONFIG_HOME set, the store is config/Ordalo/registry, and a missing value reads as
    // an empty string.
    env.set("XDG_CONFIG_HOME", (dir / "config").string());
    EXPECT_EQ(ReadRegValue("KUAD"), "");
    EXPECT_TRUE(fs::exists(dir / "config" / "Ordalo" / "registry"));
    ASSERT_TRUE(WriteRegValue("YS50eHQ=", "Mw=="));
    EXPECT_EQ(ReadRegValue("YS50eHQ="), "Mw==");

    // Without XDG_CONFIG_HOME the store moves to HOME/.config, so the value written before is not
    // found there.
    env.set("XDG_CONFIG_HOME", std::nullopt);
    env.set("HOME", (dir / "home").string());
    EXPECT_EQ(ReadRegValue("YS50eHQ="), "");
    ASSERT_TRUE(WriteRegValue("KUAD", "MQ=="));
    EXPECT_EQ(Registry(dir / "home" / ".config" / "Ordalo" / "registry").read("KUAD"), "MQ==");
}
