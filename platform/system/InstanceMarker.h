#pragma once

#include <filesystem>
#include <string>

namespace ordalo {

// The mark a running program leaves so that a later start can find it by a
// class name and a title, as a window is found by its class and title. The
// mark is a lock the kernel holds for the process: it goes when the process
// ends, however it ends. Marks are per user; they live in $XDG_RUNTIME_DIR
// (else in the settings folder).

// True when a running process holds the mark of exactly this class and title.
bool InstanceMarkerExists(const std::string& cls, const std::string& title);

// Holds the mark of a class and title while the object lives. Taking it fails
// (held() is false) when another process holds it already, so a start that
// raced past InstanceMarkerExists can still tell that it came second.
class InstanceMarker {
public:
    InstanceMarker(const std::string& cls, const std::string& title);
    ~InstanceMarker();
    InstanceMarker(const InstanceMarker&) = delete;
    InstanceMarker& operator=(const InstanceMarker&) = delete;

    bool held() const { return m_fd >= 0; }

    // The lock file of a class and title (its name is a hash of both).
    static std::filesystem::path markerFile(const std::string& cls, const std::string& title);

private:
    int m_fd = -1;
};

} // namespace ordalo
