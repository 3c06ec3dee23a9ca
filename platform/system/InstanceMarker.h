#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>

namespace ordalo {

// The mark a running program leaves so that a later start can find it by a
// class name and a title, as a window is found by its class and title. The
// mark is a record lock that the kernel keeps for the process itself: a child
// the process forks does not share it, and it goes the moment the process
// ends, however it ends. Marks are per user and per program, named by the
// caller; they live in $XDG_RUNTIME_DIR/<program> (else in the program's
// settings folder).

// The process that holds the mark of exactly this class and title (this
// process when it holds it itself; 0 for a holder that this process cannot
// name, in another process namespace); nullopt when none does. Looking takes
// no lock, so a start that looks never stands in the way of one that takes
// the mark.
std::optional<pid_t> InstanceMarkerHolder(const std::string& program, const std::string& cls, const std::string& title);

// True when a running process holds the mark of exactly this class and title.
bool InstanceMarkerExists(const std::string& program, const std::string& cls, const std::string& title);

// Holds the mark of a class and title while the object lives. Taking it fails
// (held() is false) when a process, this one included, holds it already, so a
// start that raced past InstanceMarkerExists can still tell that it came
// second.
class InstanceMarker {
public:
    InstanceMarker(const std::string& program, const std::string& cls, const std::string& title);
    ~InstanceMarker();
    InstanceMarker(const InstanceMarker&) = delete;
    InstanceMarker& operator=(const InstanceMarker&) = delete;

    bool held() const { return m_fd >= 0; }

    // The lock file of a class and title (its name is a hash of both).
    static std::filesystem::path markerFile(const std::string& program, const std::string& cls,
                                            const std::string& title);

private:
    int m_fd = -1;
    std::filesystem::path m_file;
};

} // namespace ordalo
