#pragma once

#include "foundation/MD_Const.h"

#include <filesystem>
#include <string>
#include <vector>

// A desktop shortcut on Linux is a freedesktop launcher: CreateShellLink
// works out the shortcut's name and place by the shortcut rules (the ".lnk"
// file name) and saves a ".desktop" file in its stead.
namespace ordalo {

// Where a shortcut goes.
struct ShellLinkPlace {
    std::string name; // the link name without the target's extension ("바로 Ordalo")
    std::string file; // the shortcut file, ending in ".lnk"
};

// The path rules of a shortcut. Fills an empty WorkingDirectory with the
// target's folder (up to and including its last "/"); removes the first
// occurrence of the target's extension from the link name and appends
// ".lnk"; below a special folder, LinkFolder gets a leading "/" when it lacks
// one and the file is specialFolder + LinkFolder + name (nothing in between);
// otherwise LinkFolder + name. WorkingDirectory and LinkFolder are written
// back into `params`.
ShellLinkPlace PlaceShellLink(TShellLinkParams& params, const std::string& linkName, const std::string& specialFolder);

// The launcher file that stands for a shortcut file: ".desktop" in place of
// its ".lnk".
std::filesystem::path LauncherFile(const std::string& shortcutFile);

// The text of the launcher: Name the link name, Comment the description,
// Exec the target with its arguments (each quoted), Path the working folder,
// Icon the icon file when there is one.
std::string DesktopEntryText(const TShellLinkParams& params, const std::string& name);

// The arguments of a shortcut's command line: blanks separate them, double
// quotes group blanks into one (and are dropped).
std::vector<std::string> SplitArguments(const std::string& commandLine);

} // namespace ordalo
