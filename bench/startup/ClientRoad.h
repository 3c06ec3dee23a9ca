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
    // The catalogue import with the hub goods marked again, ...
    double import = 0;
    // ... and, inside it, the deletes of what the pharmacy may not see.
    double prune = 0;
    // What follows, as the main window runs it: ...
    double cart = 0;       // the local part of the cart reload and the cart panels,
    double firstList = 0;  // the first tab's list,
    double offers = 0;     // the first product's detail look-up and its offers,
    double suppliers = 0;  // the supplier list,
    double categories = 0; // the categories without goods dropped, the category lists.
    int listRows = 0;

    double list() const { return cart + firstList + offers + suppliers + categories; }
    double total() const { return fetch + verify + unzip + import + prune + list(); }
};

// The client's own road from the sign-in reply to the end of the first
// activation, in a fresh program folder below `workspace` (the delivered
// empty database and the unzip library, a registry in memory), each
// statement through the data module as the main window runs it: the
// file-server update (FileServerUpdate over TNMFTP, with UnzipFile through
// TZip), the catalogue import with the pruning for the sample pharmacy and
// its hub goods (the offers of `catalog` marked Mono_Chk "Y") marked again,
// the cart reload's local part (the cart emptied and a cart list of
// kCartLines offers stored in one transaction, then the cart panels; the
// request to the mall is not counted), the first tab's list with its first
// product's offers, the supplier list and the category lists. Throws when a
// step fails.
RoadTimes RunClientRoad(const FileServer& server, const std::filesystem::path& catalog,
                        const std::filesystem::path& workspace);

// The lines of the cart the road reloads.
inline constexpr int kCartLines = 30;

} // namespace ordalo::bench
