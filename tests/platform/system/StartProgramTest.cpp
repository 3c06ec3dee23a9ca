#include "platform/system/StartProgram.h"
#include "support/TempDir.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

using namespace ordalo;
namespace fs = std::filesystem;

namespace {

// A script that writes its working folder and each argument, one a line,
// into `marker`, made without an execute right as a fetched file is.
fs::path WriteRecorder(const fs::path& folder, const fs::path& marker)
{
    const fs::path script = folder / "recorder.exe";
    test::writeFile(script,
                    "#!/bin/sh\n{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '" + marker.string()
                        + ".part'\nmv '" + marker.string() + ".part' '" + marker.string() + "'\n");
    fs::permissions(script, fs::perms::owner_read | fs::perms::owner_write);
    return script;
}

// The marker's text once the started program has written it.
std::string WaitForFile(const fs::path& file)
{
    (void)test::WaitUntil([&file] { return fs::exists(file); });
    return test::readFile(file);
}

const std::vector<std::string> hostileArguments = {
    "plain", "with blank", "\"quoted\"", "$(touch pwned)", "`touch pwned`", "a;touch pwned", "바로 Ordalo", "-x", "'",
};

std::string ExpectedRecord(const fs::path& workingDir, const std::vector<std::string>& args)
{
    std::string text = workingDir.string() + "\n";
    for (const std::string& arg : args)
        text += arg + "\n";
    return text;
}

} // namespace

TEST(StartProgram, RunsAFetchedProgramWithEveryArgumentAsGiven)
{
    test::TempDir dir;
    const fs::path work = dir / "작업 폴더";
    fs::create_directory(work);
    const fs::path script = WriteRecorder(dir.path(), dir / "marker");

    std::string error;
    ASSERT_TRUE(StartProgram(script.string(), hostileArguments, work.string(), ExecBit::Add, &error)) << error;
    EXPECT_EQ(WaitForFile(dir / "marker"), ExpectedRecord(work, hostileArguments));
    EXPECT_FALSE(fs::exists(work / "pwned"));
    EXPECT_FALSE(fs::exists(dir / "pwned"));
}

TEST(StartProgram, ReportsAProgramThatCannotStart)
{
    test::TempDir dir;
    const fs::path script = WriteRecorder(dir.path(), dir / "marker");
    struct Case {
        const char* what;
        std::string path;
        std::string workingDir;
    };
    const Case cases[] = {
        {"no execute right", script.string(), dir.path().string()},
        {"missing program", (dir / "missing.exe").string(), dir.path().string()},
        {"missing working folder", "/bin/true", (dir / "missing").string()},
        {"no program", "", dir.path().string()},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(StartProgram(c.path, {}, c.workingDir, ExecBit::Keep, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    EXPECT_FALSE(StartProgram((dir / "missing.exe").string(), {}, {}, ExecBit::Add)) << "nothing to make executable";
    EXPECT_FALSE(fs::exists(dir / "marker"));
}

TEST(StartProgram, DoesNotWaitForTheProgram)
{
    test::TempDir dir;
    const fs::path fifo = dir / "go";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const fs::path script = dir / "waiter.exe";
    test::writeFile(script, "#!/bin/sh\nread line < \"$1\"\necho \"$line\" > \"$2.part\"\nmv \"$2.part\" \"$2\"\n");

    ASSERT_TRUE(StartProgram(script.string(), {fifo.string(), (dir / "marker").string()}, {}, ExecBit::Add));
    // The program blocks until we write: had the start waited for it, we would not be here.
    int fd = -1;
    (void)test::WaitUntil([&] { return (fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK)) >= 0 || errno != ENXIO; });
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "go\n", 3), 3);
    ::close(fd);
    EXPECT_EQ(WaitForFile(dir / "marker"), "go\n");
}

TEST(OpenOutsidePage, HandsTheAddressToTheBrowserAsOneArgument)
{
    test::TempDir dir;
    const fs::path browser = WriteRecorder(dir.path(), dir / "marker");
    fs::permissions(browser, fs::perms::owner_exec, fs::perm_options::add);
    const std::string url = "https://mall.example/index.asp?memberid=a b&membername=\"x\"&s=$(touch pwned);`id`";

    ASSERT_TRUE(OpenOutsidePage(browser.string(), url));
    EXPECT_EQ(WaitForFile(dir / "marker"), ExpectedRecord(fs::current_path(), {url}));
    EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));

    // Only web pages: no option, local file or other scheme reaches it.
    for (const std::string bad :
         {"", "-new-window", "--remote-debugging-port=9", "/QuvoAppAgentSetup.exe", "/index.asp?memberid=x",
          "file:///etc/passwd", "smb://server/share", "javascript:alert(1)", " https://mall.example/"}) {
        std::string error;
        EXPECT_FALSE(OpenOutsidePage(browser.string(), bad, &error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}
