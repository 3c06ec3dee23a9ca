#pragma once

#include <filesystem>

namespace ordalo::bench {

class FileServer;

// What the plain tools took for the same work, in milliseconds.
struct RawTimes {
    double fetch = 0;  // Python's ftplib: the delivered files over one loopback FTP connection
    double unzip = 0;  // unzip: the catalogue package
    double import = 0; // the sqlite3 shell: .import of the catalogue files

    double total() const { return fetch + unzip + import; }
};

// The same files fetched by Python's FTP client (fetch-files.py beside this
// file; its own time from the connection to the sign-out, without the
// interpreter's start), unpacked by unzip and .imported by the sqlite3 shell
// into a fresh copy of the delivered database, in a folder below
// `workspace`. The shell gets rows that fit its tables as they stand: before
// the timing, "Goods_Info.txt" gets the one column it lacks (MONO_CASE,
// empty), so that the shell has no warning to print for each of its lines.
// Throws when a tool fails.
RawTimes RunRawRoad(const FileServer& server, const std::filesystem::path& workspace);

} // namespace ordalo::bench
