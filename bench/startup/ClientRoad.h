#pragma once

#include <filesystem>

namespace ordalo::bench {

class FileServer;

// What the client's start-up took after the sign-in reply, in milliseconds.
struct RoadTimes {
    // The file-server update: its connection, the version list, the catalogue
    // package and their signatures fetched, ...
    double fetch = 0;
    double verify = 0; // ... the signatures checked ...
    double unzip = 0;  // ... and the package unpacked.
    double import = 0;
    double prune = 0;
    double list = 0;
    int listRows = 0;

    double total() const { return fetch + verify + unzip + import + prune + list; }
};

// The client's own road from the sign-in reply to the first catalogue list,
// in a fresh program folder below `workspace` (the delivered empty database
// and the unzip library, a registry in memory): the file-server update
// (FileServerUpdate over TNMFTP, with UnzipFile through TZip), the catalogue
// import, the pruning for the sample pharmacy and the list of the first tab,
// each statement through the data module. Throws when a step fails.
RoadTimes RunClientRoad(const FileServer& server, const std::filesystem::path& workspace);

} // namespace ordalo::bench
