#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace ordalo {

// Reads one catalogue text file the way the catalogue import expects: a header
// line of column names (or the names of a schema.ini beside the file), fields
// separated by commas, '"' quoting, CP949 text, CRLF or LF line ends, and an
// empty field read as no value (NULL). Values come back as UTF-8.
class TextTableReader {
public:
    // Opens the file and reads its column names; false (with error()) when the
    // file cannot be read or has no header.
    bool open(const std::filesystem::path& file);

    // The column names, in file order.
    const std::vector<std::string>& columns() const { return m_columns; }

    // Reads the next row into `row` (one value per column; std::nullopt for an
    // empty field). False at the end of the file, or on a malformed row with
    // error() telling why and on which line.
    bool next(std::vector<std::optional<std::string>>& row);

    // Why the last open() or next() failed; empty when it did not.
    const std::string& error() const { return m_error; }

private:
    std::ifstream m_in;
    std::vector<std::string> m_columns;
    std::string m_error;
    long m_line = 0;
};

} // namespace ordalo
