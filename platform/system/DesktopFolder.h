#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace ordalo {

// The user's desktop folder as `xdg-user-dir DESKTOP` names it: the
// XDG_DESKTOP_DIR line of user-dirs.dirs in the settings base, else
// $HOME/Desktop. Empty when the home folder is unknown.
std::filesystem::path DesktopFolder();

// The folder that the text of a user-dirs.dirs file gives for `key` (such
// as "XDG_DESKTOP_DIR"): the last line `key="$HOME/..."` or `key="/..."`.
// Lines in any other form are ignored; nullopt when none is usable.
std::optional<std::filesystem::path> UserDirFromText(std::string_view text, std::string_view key,
                                                     const std::filesystem::path& home);

} // namespace ordalo
