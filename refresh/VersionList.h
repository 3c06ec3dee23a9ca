#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The file server's version list "version.ifo": a header line, then one line
// per offered file: name, version and optionally a file to delete,
// separated by commas. Its text is CP949 and stays so here: the names are the
// server's own bytes (sent back to it as they are) and the recorded versions
// are named by the base64 of those bytes.
namespace ordalo {

struct VersionEntry {
    std::string name; // trimmed of blanks and control bytes at both ends
    std::int32_t version = 0;
    std::string deleteName; // as it stands (not trimmed); empty when none

    bool operator==(const VersionEntry&) const = default;
};

// One line of the list (without its line end), as the list defines it.
VersionEntry ParseVersionLine(std::string_view line);

// The entries of a whole list. The header line is skipped, a CR before the
// LF does not belong to the line, and empty lines are dropped. A line whose
// name, or whose file to delete, is not a bare file name (in its CP949 bytes
// and as UTF-8) is left out: such names could reach outside the program
// folder.
std::vector<VersionEntry> ReadVersionList(std::string_view bytes);

// The name and the value under which the version of a file is recorded.
std::string RecordedVersionName(const VersionEntry& entry);
std::string RecordedVersionValue(std::int32_t version);
// A recorded value read back: 0 when it is missing or not base64 of a whole number.
std::int32_t RecordedVersion(std::string_view value);

} // namespace ordalo
