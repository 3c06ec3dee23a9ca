#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace unzdll {

// Where an entry lands below the extraction folder: its path components, the
// last one naming the file (or, for a folder entry, the folder).
struct EntryPath {
    std::vector<std::string> parts;
    bool isFolder = false;
};

// Splits an entry name at "/" and "\" (archives made on either kind of
// system use either) and drops empty and "." components. Refuses, with
// nullopt, every name that could land outside the extraction folder: an
// absolute name, a drive prefix ("C:"), any ".." component, and a name with
// nothing left to name.
std::optional<EntryPath> SafeEntryPath(std::string_view name);

} // namespace unzdll
