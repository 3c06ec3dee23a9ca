#pragma once

#include <filesystem>

namespace ordalo::bench {

class FileServer;

// What the plain tools took for the same work, in milliseconds.
struct RawTimes {
    double fetch = 0;  // curl: the delivered files over loopback FTP, one connection
    double unzip = 0;  // unzip: the catalogue package
    double import = 0; // the sqlite3 shell: .import of the catalogue files

    double total() const { return fetch + unzip + import; }
};

// The same files through curl, unzip and the sqlite3 shell's .import into a
// fresh copy of the delivered database, in a folder below `workspace`.
// Throws when a tool fails.
RawTimes RunRawRoad(const FileServer& server, const std::filesystem::path& workspace);

} // namespace ordalo::bench
