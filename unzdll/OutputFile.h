#pragma once

#include "unzdll/UniqueFd.h"

#include <cstddef>
#include <ctime>
#include <string>

namespace unzdll {

// One file being extracted. The data goes into a hidden temporary file beside
// the target, which takes the target's name only when the file is complete;
// a file that fails or is cut short leaves nothing behind.
class OutputFile {
public:
    // `ownerMayRun`: the file gets its owner's execute right (the other
    // rights are the usual ones for a new file).
    OutputFile(int dir, std::string name, bool ownerMayRun);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool open();
    bool write(const char* data, std::size_t size);
    // Gives the file its archived time and its name, replacing what stood
    // there (a link is replaced, never followed).
    bool commit(std::time_t mtime);
    void discard();

private:
    int m_dir;
    std::string m_name;
    std::string m_tempName;
    bool m_ownerMayRun;
    UniqueFd m_fd;
};

} // namespace unzdll
