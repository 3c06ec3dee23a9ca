#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace ordalo::tools {

// Writes one catalogue text file as the file server delivers it: CP949, a
// header line of column names, comma-separated fields, CR LF line ends, a
// field quoted when it holds a comma, a quote, a line break or outer blanks.
// An empty value is written as an empty field (no value).
class CatalogueFileWriter {
public:
    bool open(const std::filesystem::path& file, const std::vector<std::string>& columns);
    // One row of UTF-8 values, one per column.
    void row(const std::vector<std::string>& values);
    // Flushes and closes; false when any write failed.
    bool close();

private:
    void line(const std::vector<std::string>& values);

    std::ofstream m_out;
    std::string m_line;
};

} // namespace ordalo::tools
