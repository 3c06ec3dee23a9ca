#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

class TfrmLogin;
class TfrmOrdalo;

namespace ordalo::test {

// What a run of the program is given to do beside the program itself.
struct ProgramScript {
    // Runs once, when the login window first shows (modal, inside the main
    // window's first activation); it signs in as a pharmacist would.
    std::function<void(TfrmLogin& login)> atLogin;
    // Runs once the first activation has ended, from the program's own
    // message loop; the program is asked to close when it returns.
    std::function<void(TfrmOrdalo& form)> afterStartUp;
    // Only against a hang: a run still going after this is ended.
    std::chrono::seconds bound{240};
};

struct ProgramRun {
    int status = -1;        // what the program block returned
    bool startedUp = false; // the first activation reached its end
    // What went wrong in the script (an error it raised) or with the run.
    std::vector<std::string> failures;
};

// Runs the program block in this process, in the folder that is current,
// with the script beside it; returns once the program has ended. Driven from
// the program's message loop: a ticker made with the application object
// watches for the login window and for the end of the first activation.
ProgramRun runProgram(const ProgramScript& script);

} // namespace ordalo::test
