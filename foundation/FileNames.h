#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

// Finding a file by name as the program names it, and telling a bare file
// name from a path.
namespace ordalo {

// The entry of `folder` whose name equals `name` ignoring ASCII letter case
// (an exact match wins); nullopt when there is none.
std::optional<std::filesystem::path> FindFileNoCase(const std::filesystem::path& folder, std::string_view name);

// The path under which the program finds or makes the file `name` in
// `folder`: the existing entry whatever its letter case, else folder / name.
std::filesystem::path FileInFolder(const std::filesystem::path& folder, std::string_view name);

// True when `name` is a bare file name: not empty, no '/' or '\\', not "." or
// "..", no drive prefix and no control bytes.
bool IsBareFileName(std::string_view name);

} // namespace ordalo
