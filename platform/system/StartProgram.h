#pragma once

#include <string>
#include <vector>

namespace ordalo {

enum class ExecBit { Keep, Add };

// Starts the program `path` with `args` (each one argv entry, never through a
// shell) in `workingDir` (the current folder when empty), detached: the
// program outlives us and nothing waits for it. Returns once the program has
// been executed or has failed to be; false, with `error` when given, when it
// could not be started. ExecBit::Add first gives the file its owner's execute
// right (a fetched program arrives without it).
bool StartProgram(const std::string& path, const std::vector<std::string>& args, const std::string& workingDir,
                  ExecBit execBit = ExecBit::Keep, std::string* error = nullptr);

// Opens an outside page: runs the browser `browserPath` (xdg-open when
// empty) with the address as its one argument. Only an http or https address
// (IsHttpAddress) is opened; anything else (a local path, another scheme, an
// address that would be read as an option) is refused.
bool OpenOutsidePage(const std::string& browserPath, const std::string& url, std::string* error = nullptr);

} // namespace ordalo
