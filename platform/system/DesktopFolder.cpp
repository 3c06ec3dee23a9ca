/*
 * Finds the desktop folder by reading at most 64 KiB of user-dirs.dirs from the settings base and
 * scanning it line by line for the key. Each line is trimmed, its value is reduced to one shell
 * word, and the line counts only when that word starts with $HOME or '/'. The last such line wins.
 * Without a usable line, or without a settings base, $HOME/Desktop is used, and an unknown home
 * gives an empty path.
 */
#include "platform/system/DesktopFolder.h"

#include "platform/system/SettingsFolder.h"

#include <fstream>
#include <string>

namespace ordalo {

namespace {

// Bytes read from user-dirs.dirs (65536); anything past this is never scanned.
constexpr std::size_t maxUserDirsSize = 64 * 1024;

// Leading spaces and tabs go, and trailing ones go with any '\r', so a line ending in CRLF
// compares like one ending in LF.
std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// The shell word of a value: double quotes with backslash escapes, or bare.
std::optional<std::string> ShellWord(std::string_view value)
{
    // A bare value is taken as written only when it holds no blank, quote, apostrophe, backslash
    // or backtick: $HOME/Desktop passes, while $HOME/My Desktop gives nullopt. An empty value
    // gives an empty word, which the caller then ignores.
    if (value.empty() || value.front() != '"')
        return value.find_first_of(" \t\"'\\`") == std::string_view::npos ? std::optional(std::string(value))
                                                                          : std::nullopt;
    std::string word;
    // A backslash escapes only '"', '\', '$' and '`'; before any other character it is kept, so
    // "a\b" yields a\b.
    for (std::size_t i = 1; i < value.size(); ++i) {
        const char c = value[i];
        // The closing quote must be the last character: "x"y is rejected.
        if (c == '"')
            return i + 1 == value.size() ? std::optional(word) : std::nullopt;
        if (c == '\\' && i + 1 < value.size()
            && std::string_view("\"\\$`").find(value[i + 1]) != std::string_view::npos)
            word += value[++i];
        else
            word += c;
    }
    return std::nullopt; // no closing quote
}

} // namespace

std::optional<std::filesystem::path> UserDirFromText(std::string_view text, std::string_view key,
                                                     const std::filesystem::path& home)
{
    std::optional<std::filesystem::path> found;
    // The loop never stops early, so a later usable line replaces an earlier one.
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = TrimBlanks(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // The key must be followed directly by '=': "XDG_DESKTOP_DIR =x" and "XDG_DESKTOP_DIRS=x"
        // are skipped, and so are comment lines.
        if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != '=')
            continue;
        const auto word = ShellWord(line.substr(key.size() + 1));
        // A word holding a NUL byte is refused, since it could not be handed whole to the system
        // as a path.
        if (!word || word->find('\0') != std::string::npos)
            continue;
        const std::string_view dir(*word);
        // "$HOME" (5 chars) and "$HOME/" (6) both give home itself; with home /home/u,
        // "$HOME/Work" gives /home/u/Work. When home is unknown, the line is ignored and an
        // earlier match stays.
        if (dir == "$HOME" || dir.substr(0, 6) == "$HOME/") {
            if (!home.empty())
                found = dir.size() <= 6 ? home : home / dir.substr(6);
        } else if (!dir.empty() && dir.front() == '/') {
            found = std::filesystem::path(dir);
        }
    }
    return found;
}

std::filesystem::path DesktopFolder()
{
    const std::filesystem::path home = HomeFolder();
    const std::filesystem::path configHome = ConfigHome();
    if (!configHome.empty()) {
        std::ifstream in(configHome / "user-dirs.dirs", std::ios::binary);
        // A missing or unreadable file reads nothing, so gcount is 0, the text becomes empty and
        // the fallback applies.
        std::string text(maxUserDirsSize, '\0');
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        text.resize(static_cast<std::size_t>(in.gcount()));
        if (const auto desktop = UserDirFromText(text, "XDG_DESKTOP_DIR", home))
            return *desktop;
    }
    return home.empty() ? home : home / "Desktop";
}

} // namespace ordalo
