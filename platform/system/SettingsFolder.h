#pragma once

#include <filesystem>
#include <string_view>

namespace ordalo {

// The folder of a program's own settings files, named by the program:
// $XDG_CONFIG_HOME/<program>, else $HOME/.config/<program>. A relative
// XDG_CONFIG_HOME is ignored, as the base-directory rules ask. The folder is
// not made here.
std::filesystem::path SettingsFolder(std::string_view program);

// The base of the user's settings: $XDG_CONFIG_HOME when absolute, else
// $HOME/.config; empty when neither is known.
std::filesystem::path ConfigHome();

// The user's home folder: $HOME, else the password database's entry.
std::filesystem::path HomeFolder();

// Makes `folder` when it is missing (its parents as usual, the folder itself
// readable by its owner only); true when it exists as a folder afterwards.
bool MakePrivateFolder(const std::filesystem::path& folder);

} // namespace ordalo
