#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace ordalo {

// How a catalogue text file is laid out: the default (a header line of column
// names, fields separated by commas) or what the file's own section of a
// schema.ini beside it says.
struct TextFileLayout {
    bool colNameHeader = true;
    char delimiter = ',';
    // Column names given by Col1, Col2, ... in that order; empty when the
    // section names none (the header line, or F1, F2, ..., names them then).
    std::vector<std::string> columnNames;
};

// Reads the section named `fileName` (letter case ignored) of the schema.ini in
// `folder` (letter case of "schema.ini" ignored too) into `layout`. Keys read:
// ColNameHeader (True/False), Format (CSVDelimited, TabDelimited, Delimited(x))
// and Col1..ColN ("name" or name, then an optional type and width, which are
// not used). Other keys are left alone. No schema.ini, or no section for the
// file, leaves the default layout. False, with `error` telling why, for a
// schema.ini that cannot be read or holds a NUL byte, or a section this reader
// cannot follow (a fixed-width format, a column list with gaps, a delimiter
// that is not one ASCII character).
bool ReadSchemaIni(const std::filesystem::path& folder, std::string_view fileName, TextFileLayout& layout,
                   std::string& error);

} // namespace ordalo
