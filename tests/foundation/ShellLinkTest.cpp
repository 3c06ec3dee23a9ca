/*
 * Checks how shortcut parameters become a desktop launcher. PlaceShellLink picks the name and file
 * and writes a normalised WorkingDirectory and LinkFolder back into the parameters.
 * DesktopEntryText writes the Exec line; the tests check it by undoing its escapes and letting
 * /bin/sh split it into arguments. CreateShellLink saves the launcher in the desktop folder named
 * by user-dirs.dirs, with mode 0755, replacing the earlier one. SplitArguments splits an argument
 * string at blanks outside double quotes.
 */
#include "foundation/MD_Const.h"
#include "foundation/ShellLink.h"
#include "platform/system/FileMode.h"
#include "platform/system/ScopedEnv.h"
#include "support/TempDir.h"

#include <QProcess>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace ordalo;
namespace fs = std::filesystem;

namespace {

// The parameters of the program's own shortcut; SpecialFolder 0 is the one that lands on the
// desktop.
TShellLinkParams DesktopShortcut(const std::string& programFolder)
{
    TShellLinkParams params;
    params.Description = "바로 Ordalo V1.1";
    params.IconLocation = programFolder + "/Ordalo_pro.exe";
    params.ShowCmd = 1;
    params.Path = programFolder + "/Ordalo_pro.exe";
    params.WorkingDirectory = programFolder;
    params.UseSpecialFolder = 1;
    params.SpecialFolder = 0;
    return params;
}

// What a launcher reads as the Exec value's arguments: the string escapes
// and "%%" undone, then the quoting as a POSIX shell reads double quotes.
std::vector<std::string> ExecArguments(const std::string& desktopEntry)
{
    const std::size_t at = desktopEntry.find("\nExec=");
    const std::size_t end = desktopEntry.find('\n', at + 1);
    // 6 is the length of "\nExec=", so the substring is the value alone, up to the next line
    // break.
    const std::string escaped = desktopEntry.substr(at + 6, end - at - 6);
    std::string exec;
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        // \n, \t, \r and \s become their characters; any other escaped character stands for
        // itself, so a doubled backslash gives one.
        if (escaped[i] == '\\' && i + 1 < escaped.size()) {
            const char next = escaped[++i];
            exec += next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next == 's' ? ' ' : next;
        } else if (escaped[i] == '%' && i + 1 < escaped.size() && escaped[i + 1] == '%') {
            exec += escaped[i++];
        } else {
            exec += escaped[i];
        }
    }
    QProcess shell;
    // printf prints each shell word followed by a NUL, so the shell's own quote handling yields
    // the argument list.
    shell.start("/bin/sh", {"-c", QString::fromStdString("printf '%s\\0' " + exec)});
    EXPECT_TRUE(shell.waitForFinished(10000));
    std::vector<std::string> arguments;
    for (const QByteArray& argument : shell.readAllStandardOutput().split('\0'))
        arguments.push_back(argument.toStdString());
    // Splitting leaves an empty piece after the final NUL; removing it also turns empty output
    // into no arguments.
    arguments.pop_back(); // after the last NUL
    return arguments;
}

} // namespace

TEST(ShellLink, PlacesTheShortcutByTheShortcutRules)
{
    struct Case {
        const char* what;
        std::string path, workingDirectory, linkFolder;
        std::int32_t useSpecialFolder;
        std::string linkName;
        // expected
        std::string name, file, workingDirectoryAfter, linkFolderAfter;
    };
    const std::string desk = "/home/u/Desktop";
    // "my.exe tool" loses its first ".exe" and becomes "my tool"; "App.EXE" stays, because case
    // counts. LinkFolder "sub" becomes "/sub" and is joined to the name without a separator,
    // giving "subA.lnk". An empty WorkingDirectory becomes the target's folder with a slash,
    // "/p/", and stays empty for a bare target.
    const Case cases[] = {
        {"the program's own shortcut", "/opt/ordalo/Ordalo_pro.exe", "", "", 1, "바로 Ordalo", "바로 Ordalo",
         desk + "/바로 Ordalo.lnk", "/opt/ordalo/", "/"},
        {"extension in the link name", "/opt/o/Ordalo_pro.exe", "/opt/o", "", 1, "Ordalo_pro.exe", "Ordalo_pro",
         desk + "/Ordalo_pro.lnk", "/opt/o", "/"},
        {"first occurrence only", "/p/a.exe", "", "", 1, "x.exe.exe", "x.exe", desk + "/x.exe.lnk", "/p/", "/"},
        {"occurrence inside the name", "/p/a.exe", "", "", 1, "my.exe tool", "my tool", desk + "/my tool.lnk", "/p/",
         "/"},
        {"letter case counts", "/p/App.exe", "", "", 1, "App.EXE", "App.EXE", desk + "/App.EXE.lnk", "/p/", "/"},
        {"no extension", "/p/run", "", "", 1, "run.sh", "run.sh", desk + "/run.sh.lnk", "/p/", "/"},
        {"dot only in a folder", "/p.d/run", "", "", 1, "a.d", "a.d", desk + "/a.d.lnk", "/p.d/", "/"},
        {"bare target", "prog.exe", "", "", 1, "prog.exe", "prog", desk + "/prog.lnk", "", "/"},
        {"folder below the desktop, nothing in between", "/p/a.exe", "", "sub", 1, "A", "A", desk + "/subA.lnk", "/p/",
         "/sub"},
        {"folder with its slashes", "/p/a.exe", "", "/sub/", 1, "A", "A", desk + "/sub/A.lnk", "/p/", "/sub/"},
        {"any non-zero is true", "/p/a.exe", "", "", -1, "A", "A", desk + "/A.lnk", "/p/", "/"},
        {"own folder", "/p/a.exe", "", "/links/", 0, "A.exe", "A", "/links/A.lnk", "/p/", "/links/"},
        {"own folder left as it is", "/p/a.exe", "", "", 0, "A", "A", "A.lnk", "/p/", ""},
    };
    for (const Case& c : cases) {
        TShellLinkParams params;
        params.Path = c.path;
        params.WorkingDirectory = c.workingDirectory;
        params.LinkFolder = c.linkFolder;
        params.UseSpecialFolder = c.useSpecialFolder;
        const ShellLinkPlace place = PlaceShellLink(params, c.linkName, desk);
        EXPECT_EQ(place.name, c.name) << c.what;
        EXPECT_EQ(place.file, c.file) << c.what;
        EXPECT_EQ(params.WorkingDirectory, c.workingDirectoryAfter) << c.what;
        EXPECT_EQ(params.LinkFolder, c.linkFolderAfter) << c.what;
    }
    // Only the .lnk extension is swapped for .desktop.
    EXPECT_EQ(LauncherFile(desk + "/바로 Ordalo.lnk"), fs::path(desk + "/바로 Ordalo.desktop"));
}

TEST(ShellLink, TheLauncherRunsTheTargetWithItsArgumentsWhateverTheyHold)
{
    struct Case {
        std::string path;
        std::string arguments;
        std::vector<std::string> argv;
    };
    // Blanks, quotes, $, backticks, backslashes and %u in the path come back as one unchanged
    // argument. The arguments split at blanks outside quotes, and ; and $( ) stay literal text.
    const Case cases[] = {
        {"/opt/바로 Ordalo/Ordalo_pro.exe", "", {"/opt/바로 Ordalo/Ordalo_pro.exe"}},
        {"/opt/a\"b/$HOME/`id`/x\\y/%u/p.exe", "", {"/opt/a\"b/$HOME/`id`/x\\y/%u/p.exe"}},
        {"/opt/tab\there/p.exe", "-a \"two words\" 100%", {"/opt/tab\there/p.exe", "-a", "two words", "100%"}},
        {"/opt/p.exe", "  ;rm  '$(id)'  ", {"/opt/p.exe", ";rm", "'$(id)'"}},
    };
    for (const Case& c : cases) {
        TShellLinkParams params;
        params.Path = c.path;
        params.Arguments = c.arguments;
        EXPECT_EQ(ExecArguments(DesktopEntryText(params, "x")), c.argv) << c.path;
    }
}

TEST(ShellLink, SplitsArgumentsAtBlanksOutsideQuotes)
{
    struct Case {
        std::string line;
        std::vector<std::string> arguments;
    };
    // An unclosed quote runs to the end, "" gives one empty argument, and quotes inside a word
    // join its parts.
    const Case cases[] = {
        {"", {}},
        {"   ", {}},
        {"a b", {"a", "b"}},
        {"\"a b\" c", {"a b", "c"}},
        {"\"\"", {""}},
        {"x\"y z\"w", {"xy zw"}},
        {"\"open", {"open"}},
        {"a\tb", {"a", "b"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitArguments(c.line), c.arguments) << c.line;
}

TEST(ShellLink, SavesADesktopLauncherInTheUsersDesktopFolder)
{
    test::TempDir dir;
    test::ScopedEnv env;
    env.set("HOME", (dir / "home").string());
    env.set("XDG_CONFIG_HOME", (dir / "config").string());
    fs::create_directories(dir / "config");
    // $HOME in user-dirs.dirs is expanded from the HOME set above, which puts the desktop at
    // home/바탕 화면.
    test::writeFile(dir / "config" / "user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/바탕 화면\"\n");
    const fs::path desktop = dir / "home" / "바탕 화면";
    fs::create_directories(desktop);
    const std::string program = (dir / "약국 프로그램").string();

    TShellLinkParams params = DesktopShortcut(program);
    ASSERT_TRUE(CreateShellLink(0, params, "바로 Ordalo"));
    const fs::path launcher = desktop / "바로 Ordalo.desktop";
    // The target path is written in double quotes. Path takes the working directory, and Icon
    // takes IconLocation.
    EXPECT_EQ(test::readFile(launcher),
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Name=바로 Ordalo\n"
              "Comment=바로 Ordalo V1.1\n"
              "Exec=\""
                  + program
                  + "/Ordalo_pro.exe\"\n"
                    "Path="
                  + program
                  + "\n"
                    "Icon="
                  + program
                  + "/Ordalo_pro.exe\n"
                    "Terminal=false\n");
    // The launcher is made executable.
    EXPECT_EQ(test::ModeOf(launcher), 0755u);
    // LinkFolder is written back as PlaceShellLink sets it; the given WorkingDirectory is kept.
    EXPECT_EQ(params.LinkFolder, "/");
    EXPECT_EQ(params.WorkingDirectory, program);

    // Made anew at every start.
    TShellLinkParams again = DesktopShortcut(program);
    again.Description = "바로 Ordalo V1.2";
    ASSERT_TRUE(CreateShellLink(0, again, "바로 Ordalo"));
    EXPECT_NE(test::readFile(launcher).find("Comment=바로 Ordalo V1.2\n"), std::string::npos);
    EXPECT_EQ(std::distance(fs::directory_iterator(desktop), fs::directory_iterator()), 1);
}

TEST(ShellLink, FailsWithoutAPlaceToSaveIn)
{
    test::TempDir dir;
    test::ScopedEnv env;
    env.set("HOME", (dir / "home").string());
    env.set("XDG_CONFIG_HOME", (dir / "config").string());

    TShellLinkParams params = DesktopShortcut("/opt/o");
    params.WorkingDirectory.clear();
    // No desktop folder exists yet, so saving fails.
    EXPECT_FALSE(CreateShellLink(0, params, "바로 Ordalo")) << "no desktop folder";
    // WorkingDirectory is still derived from Path and written back.
    EXPECT_EQ(params.WorkingDirectory, "/opt/o/") << "written back all the same";

    fs::create_directories(dir / "home" / "Desktop");
    TShellLinkParams other = DesktopShortcut("/opt/o");
    // SpecialFolder 5 is not supported: the call fails and writes nothing into the desktop folder
    // that now exists.
    other.SpecialFolder = 5;
    EXPECT_FALSE(CreateShellLink(0, other, "바로 Ordalo")) << "a special folder Linux does not have";
    EXPECT_TRUE(fs::is_empty(dir / "home" / "Desktop"));
}
