#pragma once

#include "unzdll/UniqueFd.h"

#include <string>
#include <sys/stat.h>
#include <vector>

namespace unzdll {

// The extraction folder. Every folder below it is reached one component at a
// time without following links, so a link already lying in the folder can
// never carry a file outside it.
class OutputFolder {
public:
    explicit OutputFolder(const char* path);

    bool isOpen() const { return m_root.valid(); }

    // Opens the folder reached through `folders` below the extraction folder,
    // making the missing ones; an invalid handle when that fails or when one
    // of them is a link or not a folder.
    UniqueFd openFolder(const std::vector<std::string>& folders) const;

    // The entry `name` in the folder `dir`, not followed when it is a link;
    // false when there is none.
    static bool statEntry(int dir, const std::string& name, struct stat& st);

private:
    UniqueFd m_root;
};

} // namespace unzdll
