/*
 * Makes the per-test temporary folder and reads and writes whole files as raw bytes. mkdtemp fills
 * the XXXXXX pattern in place and creates the folder, so m_path is set only once the folder
 * exists. The destructor removes the whole tree, ignoring errors.
 */
#include "TempDir.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <stdlib.h>

namespace ordalo::test {

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "ordalo-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    m_path = pattern;
}

TempDir::~TempDir()
{
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

void writeFile(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace ordalo::test
