#pragma once

#include <filesystem>
#include <string>

namespace ordalo::bench {

class FileServer;

// What one run of the real program used.
struct ClientMemory {
    bool measured = false;
    std::string problem; // why nothing was measured
    double peakRssMb = 0;
    double peakPssMb = 0;
    double programPssMb = 0; // of it, the program's own process
    int processes = 0;
    // The same once the HOME pane has settled, at the end of the run.
    double settledPssMb = 0;
    double settledProgramPssMb = 0;
    int settledProcesses = 0;
    // Other processes mapping the browser engine's library at the end: the
    // proportional sets read low while there are any.
    int engineSharersOutside = 0;
    // From the sign-in request to the cart-list request (which follows the
    // catalogue's import and pruning), as the stand-in mall's log shows them.
    double signInToCartListMs = 0;
};

// Runs the real program (Ordalo_pro.exe, copied from the build's program
// folder) against the stand-in mall and `server`, on a virtual X display of
// its own with a window manager, and signs in as a pharmacist would: the
// keys are typed into its login window from outside (xdotool). Memory is
// sampled from its start until the catalogue has arrived and the HOME pane
// has settled; then the program and everything it started are ended.
// Reports a problem instead of throwing when the display tools are missing
// or the run does not get that far.
ClientMemory MeasureClientMemory(const FileServer& server, const std::filesystem::path& catalog,
                                 const std::filesystem::path& workspace);

} // namespace ordalo::bench
