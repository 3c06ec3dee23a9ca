#pragma once

#include <filesystem>
#include <string>

namespace ordalo::test {

// A fresh folder below the system's temporary folder, removed with everything
// in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

// Writes bytes to a file, replacing it.
void writeFile(const std::filesystem::path& file, const std::string& bytes);
// Reads a whole file as bytes; empty when it is missing.
std::string readFile(const std::filesystem::path& file);

} // namespace ordalo::test
