/*
 * Turns a shortcut request into a freedesktop launcher file. CreateShellLink resolves the special
 * folder and lets PlaceShellLink work out the name and the ".lnk" path, which also writes
 * WorkingDirectory and LinkFolder back into the parameters. LauncherFile maps that path to a
 * ".desktop" file, and the text DesktopEntryText builds is written there. DesktopEntryText quotes
 * the target and each argument SplitArguments yields for Exec, then escapes every value for the
 * entry file.
 */
#include "foundation/ShellLink.h"

#include "platform/system/AtomicFile.h"
#include "platform/system/DesktopFolder.h"

#include <optional>

namespace ordalo {

namespace {

// The only special-folder number that resolves to a place; any other gives no path, and the
// shortcut is then not written.
constexpr std::uint16_t desktopSpecialFolder = 0;

// Only the desktop has a place on Linux that a shortcut can name.
std::optional<std::string> SpecialFolderPath(std::uint16_t folder)
{
    if (folder != desktopSpecialFolder)
        return std::nullopt;
    const std::filesystem::path desktop = DesktopFolder();
    if (desktop.empty())
        return std::nullopt;
    return desktop.string();
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    // Keeps the trailing slash: "/opt/app/run" gives "/opt/app/"; a path without a slash gives the
    // empty string.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string ExtensionOf(const std::string& path)
{
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    // A dot before the last slash belongs to a folder, so "/opt/app.d/run" has no extension, while
    // "/x/a.tar.gz" gives ".gz".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    return path.substr(dot);
}

// A string value of a desktop entry.
std::string EscapedValue(const std::string& value)
{
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        // Only a leading blank needs the \s escape in a desktop entry value; blanks further on
        // stay as they are.
        case ' ': out += i == 0 ? "\\s" : " "; break;
        default: out += c;
        }
    }
    return out;
}

// One argument of Exec: double-quoted, with the characters that stay
// special inside double quotes escaped, and "%" doubled (field codes).
std::string QuotedArgument(const std::string& argument)
{
    std::string out = "\"";
    for (const char c : argument) {
        // Example: the argument a$b% becomes "a\$b%%".
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            out += '\\';
        out += c;
        if (c == '%')
            out += '%';
    }
    return out + "\"";
}

} // namespace

ShellLinkPlace PlaceShellLink(TShellLinkParams& params, const std::string& linkName, const std::string& specialFolder)
{
    if (params.WorkingDirectory.empty())
        params.WorkingDirectory = FolderOf(params.Path);

    ShellLinkPlace place;
    place.name = linkName;
    const std::string extension = ExtensionOf(params.Path);
    if (!extension.empty()) {
        // Only the first occurrence is removed, wherever it stands: Path "/opt/o/run.sh" with link
        // name "run.sh app" gives "run app".
        const std::size_t at = place.name.find(extension);
        if (at != std::string::npos)
            place.name.erase(at, extension.size());
    }
    const std::string fileName = place.name + ".lnk";

    if (params.UseSpecialFolder != 0) {
        // Example: special folder "/home/u/Desktop" with an empty LinkFolder, which becomes "/",
        // gives "/home/u/Desktop/Ordalo.lnk"; a LinkFolder without a trailing slash runs straight
        // into the name.
        if (params.LinkFolder.empty() || params.LinkFolder.front() != '/')
            params.LinkFolder = "/" + params.LinkFolder;
        place.file = specialFolder + params.LinkFolder + fileName;
    } else {
        place.file = params.LinkFolder + fileName;
    }
    return place;
}

std::filesystem::path LauncherFile(const std::string& shortcutFile)
{
    const std::string lnk = ".lnk";
    std::string file = shortcutFile;
    // Only a trailing ".lnk" is removed; any other name just gets ".desktop" appended.
    if (file.size() >= lnk.size() && file.compare(file.size() - lnk.size(), lnk.size(), lnk) == 0)
        file.erase(file.size() - lnk.size());
    return file + ".desktop";
}

std::vector<std::string> SplitArguments(const std::string& commandLine)
{
    // Example: -a "b c" d gives the three arguments -a, b c and d.
    std::vector<std::string> arguments;
    std::string current;
    bool inWord = false;
    bool quoted = false;
    for (const char c : commandLine) {
        // Quotes only switch grouping and never reach the argument; a "" pair standing alone still
        // yields one empty argument because inWord is set. An unclosed quote runs to the end, and
        // backslashes stay plain characters.
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (inWord)
                arguments.push_back(std::move(current));
            current.clear();
            inWord = false;
        } else {
            current += c;
            inWord = true;
        }
    }
    if (inWord)
        arguments.push_back(std::move(current));
    return arguments;
}

std::string DesktopEntryText(const TShellLinkParams& params, const std::string& name)
{
    std::string exec = QuotedArgument(params.Path);
    for (const std::string& argument : SplitArguments(params.Arguments))
        exec += " " + QuotedArgument(argument);

    std::string text = "[Desktop Entry]\nType=Application\n";
    text += "Name=" + EscapedValue(name) + "\n";
    if (!params.Description.empty())
        text += "Comment=" + EscapedValue(params.Description) + "\n";
    // Exec carries two layers: the quoting above, then the value escaping, so the backslash of \$
    // is doubled once more in the file.
    text += "Exec=" + EscapedValue(exec) + "\n";
    if (!params.WorkingDirectory.empty())
        text += "Path=" + EscapedValue(params.WorkingDirectory) + "\n";
    if (!params.IconLocation.empty())
        text += "Icon=" + EscapedValue(params.IconLocation) + "\n";
    text += "Terminal=false\n";
    return text;
}

} // namespace ordalo

bool CreateShellLink(std::intptr_t, TShellLinkParams& params, const std::string& linkName)
{
    using namespace ordalo;
    std::optional<std::string> specialFolder;
    if (params.UseSpecialFolder != 0)
        specialFolder = SpecialFolderPath(params.SpecialFolder);
    // The place is worked out, and params rewritten, before the missing special folder is checked,
    // so a false return still leaves WorkingDirectory and LinkFolder changed.
    const ShellLinkPlace place = PlaceShellLink(params, linkName, specialFolder.value_or(std::string()));
    if (params.UseSpecialFolder != 0 && !specialFolder)
        return false;
    // A launcher is a program file: the desktop runs it only when it may be executed.
    return WriteFileAtomically(LauncherFile(place.file), DesktopEntryText(params, place.name), 0755);
}
