#pragma once

#include <cstddef>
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
//
// The file's section of a schema.ini beside it may turn the header line off
// (ColNameHeader=False), choose tabs or another delimiter (Format) and name
// the columns (Col1, Col2, ...; these names win over a header line, which is
// then skipped). Without a header line or names the columns are F1, F2, ...,
// as many as the first row has fields; an empty header name is Fn as well.
//
// The file is read as a stream, one record at a time. A quoted field may hold
// delimiters, doubled quotes and line breaks. Blank lines are skipped. Every
// row must have as many fields as there are columns; a row that does not, an
// unterminated quote, text after a closing quote, a NUL byte or a record
// longer than the limit ends the reading with an error. Bytes that are not
// CP949 become U+FFFD.
class TextTableReader {
public:
    // The longest record read (its bytes, line ends and quoted line breaks
    // included). A longer one is an error: a hostile file cannot make the
    // reader hold more than this in memory.
    static constexpr std::size_t kDefaultMaxRecordBytes = 1 << 20;

    // Sets the record limit for the next open().
    void setMaxRecordBytes(std::size_t bytes) { m_maxRecordBytes = bytes; }

    // Opens the file and reads its column names; false (with error()) when the
    // file cannot be read or has no header.
    bool open(const std::filesystem::path& file);

    // The column names, in file order.
    const std::vector<std::string>& columns() const { return m_columns; }

    // Reads the next row into `row` (one value per column; std::nullopt for an
    // empty field). False at the end of the file, or on a malformed row with
    // error() telling why and on which line.
    bool next(std::vector<std::optional<std::string>>& row);

    // The line on which the row last read (or the record that failed) began.
    long line() const { return m_recordLine; }

    // Why the last open() or next() failed; empty when it did not.
    const std::string& error() const { return m_error; }

private:
    using Fields = std::vector<std::optional<std::string>>;

    enum class Record { Read, End, Failed };
    Record readRecord(Fields& fields);
    // Appends to `raw` the plain bytes of an unquoted field that follow in
    // the buffer, at most `most`; how many it took.
    std::size_t takePlainBytes(std::string& raw, std::size_t most);
    bool fill();
    int get();
    int peek();
    bool fail(const std::string& message);
    bool takeColumnNames(const Fields& header);

    std::ifstream m_in;
    std::vector<std::string> m_columns;
    std::string m_error;
    long m_line = 0;

    std::size_t m_maxRecordBytes = kDefaultMaxRecordBytes;
    char m_delimiter = ',';
    std::vector<char> m_buffer;
    std::size_t m_pos = 0;
    std::size_t m_end = 0;
    long m_recordLine = 0; // the line a record begins on, for messages
    bool m_failed = false;
    bool m_hasPending = false; // the first record, read to count the columns of a file without names
    Fields m_pending;
};

} // namespace ordalo
