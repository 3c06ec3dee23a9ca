#pragma once

#include <filesystem>
#include <utility>

namespace ordalo {

// A file the update fetched or made for its own use: removed when its owner
// goes, on every way out of the update, an error included. A file the owner
// decides to leave (a program started from it) is kept.
class FetchedFile {
public:
    explicit FetchedFile(std::filesystem::path path)
        : m_path(std::move(path))
    {
    }
    FetchedFile(FetchedFile&& other) noexcept
        : m_path(std::exchange(other.m_path, {}))
    {
    }
    ~FetchedFile();
    FetchedFile(const FetchedFile&) = delete;
    FetchedFile& operator=(const FetchedFile&) = delete;
    FetchedFile& operator=(FetchedFile&&) = delete;

    const std::filesystem::path& path() const { return m_path; }

    // Leaves the file where it is.
    void keep() { m_path.clear(); }

private:
    std::filesystem::path m_path;
};

// Deletes, in `folder` and every folder below it (links not followed), the
// temporary files that the update and the unzip library make while they
// write a file: ".download-XXXXXX", ".install-XXXXXX" and ".unzdll-XXXXXXXX".
// Such a file outlives its writer only when the program was killed at work,
// so one found at the start of an update is nobody's; a file that cannot be
// deleted stays.
void RemoveStaleTemporaryFiles(const std::filesystem::path& folder);

} // namespace ordalo
