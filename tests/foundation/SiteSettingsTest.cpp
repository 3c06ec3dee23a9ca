/*
 * Tests that site settings come from the [Site] section of an INI-style text, that built-in
 * defaults apply when a key or the whole file is absent, that timeouts fall back when out of
 * range, and that files are refused when group or others could read or write them. Each test gets
 * a SiteSettings either by `load` on a file in a temporary folder or by `apply` on text directly.
 * It then checks the result through `value`, the timeout accessors, `loaded` and `problem`.
 */
#include "foundation/SiteSettings.h"
#include "platform/system/ScopedEnv.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <optional>
#include <sys/stat.h>

using namespace ordalo;
using namespace std::string_literals;
using Key = SiteSettings::Key;
namespace fs = std::filesystem;

namespace {

// Writes the text and then sets the permission bits, because the loader's verdict depends on the
// mode. The default 0600 is read and write for the owner only. The path is returned so it can go
// straight into `load`.
fs::path WriteSettings(const fs::path& file, const std::string& text, mode_t mode = 0600)
{
    test::writeFile(file, text);
    ::chmod(file.c_str(), mode);
    return file;
}

} // namespace

TEST(SiteSettings, WithoutAFileEveryKeyHasItsDefault)
{
    test::TempDir dir;
    // Loading a path that does not exist does not throw: `loaded` is false, `problem` says why,
    // and every key reads its built-in value.
    const SiteSettings settings = SiteSettings::load(dir / "ordalo.conf");
    EXPECT_FALSE(settings.loaded());
    // The problem text is matched by a fragment of its message and printed whole if the match
    // fails.
    EXPECT_NE(settings.problem().find("파일이 없습니다"), std::string::npos) << settings.problem();
    EXPECT_EQ(settings.value(Key::FtpPort), "20119");
    EXPECT_EQ(settings.value(Key::MallTimeout), "30");
    // The numeric accessors agree with the string defaults: 30 seconds for the mall and 60 for
    // FTP.
    EXPECT_EQ(settings.mallTimeoutSeconds(), 30);
    EXPECT_EQ(settings.value(Key::FtpTimeout), "60");
    EXPECT_EQ(settings.ftpTimeoutSeconds(), 60);
    // These eleven keys have no built-in value, so without a file each reads as an empty string.
    for (const Key key : {Key::MallUrl, Key::ImageUrl, Key::AgentUrl, Key::LegalUrl, Key::MallDomain, Key::FlashHost,
                          Key::HelpPhone, Key::FtpHost, Key::FtpUser, Key::FtpPassword, Key::FilePublicKey})
        EXPECT_EQ(settings.value(key), "") << SiteSettings::name(key) << ": no built-in value";
}

TEST(SiteSettings, ReadsTheSiteSectionOfAnIniFile)
{
    // One case is one text, the key to read after `apply`, and the value expected; `what` labels a
    // failure.
    struct Case {
        const char* what;
        std::string text;
        Key key;
        std::string value;
    };
    const Case cases[] = {
        {"plain", "[Site]\nMallUrl=https://mall.example\n", Key::MallUrl, "https://mall.example"},
        {"trailing slashes of an address", "[Site]\nImageUrl=https://img.example//\n", Key::ImageUrl,
         "https://img.example"},
        {"the Flash host is an address", "[Site]\nFlashHost=https://download.example/\n", Key::FlashHost,
         "https://download.example"},
        {"the mall's domain as it stands", "[Site]\nMallDomain=mall.example\n", Key::MallDomain, "mall.example"},
        {"letter case of names", "[site]\nftphost=files.example\n", Key::FtpHost, "files.example"},
        {"blanks around", "  [ Site ]  \n  FtpUser  =  pharm  \n", Key::FtpUser, "pharm"},
        {"quoted keeps blanks", "[Site]\nFtpPassword=\"  p w  \"\n", Key::FtpPassword, "  p w  "},
        {"= ; # inside a value", "[Site]\nFtpPassword=a=b;c#d\n", Key::FtpPassword, "a=b;c#d"},
        {"CRLF and BOM", "\xEF\xBB\xBF[Site]\r\nHelpPhone=1588-0000\r\n", Key::HelpPhone, "1588-0000"},
        {"comments", "[Site]\n;FtpPort=1\n#FtpPort=2\nFtpPort=2121\n", Key::FtpPort, "2121"},
        {"later line wins", "[Site]\nFtpPort=1\nFtpPort=2\n", Key::FtpPort, "2"},
        {"other section ignored", "[Other]\nFtpPort=1\n[Site]\nAgentUrl=http://agent.example\n[Next]\nFtpPort=3\n",
         Key::FtpPort, "20119"},
        {"before any section ignored", "FtpHost=wrong\n[Site]\n", Key::FtpHost, ""},
        {"broken header leaves the section", "[Site]\n[Site\nFtpHost=h\n", Key::FtpHost, "h"},
        {"no = ignored", "[Site]\nFtpHost\n", Key::FtpHost, ""},
        {"empty value", "[Site]\nFtpPort=\n", Key::FtpPort, ""},
        {"unknown keys ignored", "[Site]\nMallUrlX=a\nLegalUrl=https://legal.example/\n", Key::LegalUrl,
         "https://legal.example"},
        {"Korean", "[Site]\nHelpPhone=고객센터 1588\n", Key::HelpPhone, "고객센터 1588"},
        {"a key made of blanks", "[Site]\n = x\nFilePublicKey=RWQ\n", Key::FilePublicKey, "RWQ"},
        {"binary around", "\0\xFF\n[Site]\n\x01=\x02\nMallUrl=http://m\n\xFE"s, Key::MallUrl, "http://m"},
    };
    for (const Case& c : cases) {
        // A default-built SiteSettings is fed text through `apply`, so parsing is tested with no
        // file involved.
        SiteSettings settings;
        settings.apply(c.text);
        EXPECT_EQ(settings.value(c.key), c.value) << c.what;
    }
}

TEST(SiteSettings, TimeoutsFallBackToTheirDefaults)
{
    // An empty `seconds` means the accessor is expected to fall back to its own default.
    struct Case {
        const char* text;
        std::optional<int> seconds;
    }; // nothing: the default
    // The cases bound the accepted range at 1 and 86400 inclusive. Zero, negatives, 86401,
    // non-digits, a unit suffix, an empty value and a number beyond int range all fall back.
    const Case cases[] = {{"45", 45},          {"1", 1}, {"0", {}},        {"-5", {}},   {"abc", {}}, {"12s", {}},
                          {"99999999999", {}}, {"", {}}, {"86400", 86400}, {"86401", {}}};
    for (const Case& c : cases) {
        SiteSettings settings;
        // Both keys get the same text, so one table checks both accessors, each against its own
        // default of 30 or 60.
        settings.apply(std::string("[Site]\nMallTimeout=") + c.text + "\nFtpTimeout=" + c.text);
        EXPECT_EQ(settings.mallTimeoutSeconds(), c.seconds.value_or(30)) << c.text;
        EXPECT_EQ(settings.ftpTimeoutSeconds(), c.seconds.value_or(60)) << c.text;
    }
}

// The file holds a password, so it is used only when no group or other permission bit is set. Of
// the modes tried, only 0600 and 0400 qualify.
TEST(SiteSettings, AFileOthersCouldReadOrChangeIsNotUsed)
{
    test::TempDir dir;
    const std::string secret = "s3cret-pw";
    const std::string text = "[Site]\nFtpHost=files.example\nFtpPassword=" + secret + "\n";
    struct Case {
        mode_t mode;
        bool used;
    };
    // 0644 and 0604 let others read, 0640 and 0660 let the group read, and 0620 and 0602 let the
    // group or others write; each of these is refused.
    const Case cases[] = {{0600, true},  {0400, true},  {0644, false}, {0640, false},
                          {0620, false}, {0604, false}, {0602, false}, {0660, false}};
    for (const Case& c : cases) {
        const SiteSettings settings = SiteSettings::load(WriteSettings(dir / "ordalo.conf", text, c.mode));
        EXPECT_EQ(settings.loaded(), c.used) << std::oct << c.mode;
        EXPECT_EQ(settings.value(Key::FtpPassword), c.used ? secret : "") << std::oct << c.mode;
        // For every mode, the problem text never echoes the secret.
        EXPECT_EQ(settings.problem().find(secret), std::string::npos);
        if (!c.used) {
            // A refused file's problem names 0600 as the mode to give it.
            EXPECT_NE(settings.problem().find("0600"), std::string::npos) << settings.problem();
        }
    }

    // Files that are not regular files, or are too large, are refused too: a directory, a file one
    // byte over maxFileSize, and a named pipe.
    fs::create_directory(dir / "folder.conf");
    EXPECT_FALSE(SiteSettings::load(dir / "folder.conf").loaded());
    WriteSettings(dir / "big.conf", "[Site]\n");
    // resize_file pads with zero bytes after a valid header, so only the size can be the reason
    // for refusal.
    fs::resize_file(dir / "big.conf", SiteSettings::maxFileSize + 1);
    EXPECT_FALSE(SiteSettings::load(dir / "big.conf").loaded());
    // Opening a pipe that has no writer can block an ordinary read; `load` is expected to return
    // at once instead.
    ASSERT_EQ(::mkfifo((dir / "fifo.conf").c_str(), 0600), 0);
    EXPECT_FALSE(SiteSettings::load(dir / "fifo.conf").loaded()) << "a pipe never blocks the start";
}

TEST(SiteSettings, TheFileLivesInTheSettingsFolder)
{
    test::TempDir dir;
    // XDG_CONFIG_HOME is pointed at the temporary folder, so defaultFile resolves to
    // Ordalo/ordalo.conf beneath it.
    test::ScopedEnv env;
    env.set("XDG_CONFIG_HOME", dir.path().string());
    EXPECT_EQ(SiteSettings::defaultFile(), dir / "Ordalo" / "ordalo.conf");
}
