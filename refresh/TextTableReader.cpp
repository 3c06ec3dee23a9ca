/*
 * Reads a delimited text table record by record, with quoting and CP949 text, through a 64 KiB
 * buffer of its own. open resets every member and takes the delimiter and column names from the
 * schema.ini section for the file. It then opens the file and settles the columns: from the
 * schema, from the header line or, lacking both, as F1, F2, ... counted from the first row, which
 * m_pending keeps for the first next. next hands out rows and fails on a wrong field count.
 * readRecord scans bytes, while takePlainBytes copies runs of plain bytes in one step.
 */
#include "refresh/TextTableReader.h"

#include "foundation/Cp949.h"
#include "foundation/Strings.h"
#include "refresh/SchemaIni.h"

#include <algorithm>
#include <cstdio>
#include <unordered_set>

namespace ordalo {
namespace {

constexpr std::size_t kReadChunk = 64 * 1024;

bool isLeadByte(int c)
{
    return c >= 0x81 && c <= 0xFE;
}

bool isTrailByte(int c)
{
    // The trail range starts at 0x41 and so includes ASCII letters, which is why a letter
    // delimiter can follow a lead byte as part of one character.
    return c >= 0x41 && c <= 0xFE;
}

// An empty field, even a quoted empty one, becomes nullopt; a field with any byte of 0x80 or above
// is converted from CP949, and a pure ASCII one is moved out unchanged before endField clears raw.
std::optional<std::string> fieldValue(std::string& raw)
{
    if (raw.empty())
        return std::nullopt;
    for (const char c : raw)
        if (static_cast<unsigned char>(c) >= 0x80)
            return Cp949ToUtf8(raw);
    return std::move(raw);
}

} // namespace

// Records the message and sets m_failed; next checks it, so a failed reader stays failed until
// open runs again.
bool TextTableReader::fail(const std::string& message)
{
    m_error = message;
    m_failed = true;
    return false;
}

bool TextTableReader::fill()
{
    // Before a successful open the stream is closed, so get and peek report EOF.
    if (!m_in.is_open())
        return false;
    m_in.read(m_buffer.data(), static_cast<std::streamsize>(m_buffer.size()));
    m_pos = 0;
    m_end = static_cast<std::size_t>(m_in.gcount());
    // gcount counts a partial last chunk; zero means end of file or a read error, which readRecord
    // tells apart with bad().
    return m_end > 0;
}

int TextTableReader::get()
{
    if (m_pos == m_end && !fill())
        return EOF;
    // Bytes come back as 0..255 so that none collides with EOF, which is negative.
    return static_cast<unsigned char>(m_buffer[m_pos++]);
}

int TextTableReader::peek()
{
    if (m_pos == m_end && !fill())
        return EOF;
    return static_cast<unsigned char>(m_buffer[m_pos]);
}

bool TextTableReader::open(const std::filesystem::path& file)
{
    // Every member is reset so that one reader can be opened again on another file.
    m_in.close();
    m_in.clear();
    m_columns.clear();
    m_error.clear();
    m_line = 0;
    m_failed = false;
    m_hasPending = false;
    m_pending.clear();
    m_pos = m_end = 0;
    m_buffer.resize(kReadChunk);

    TextFileLayout layout;
    std::string error;
    // A bare file name has no parent path, so its schema.ini is looked for in the current
    // directory.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    // The schema is read before the file is opened, so a bad schema.ini fails even when the file
    // itself exists.
    if (!ReadSchemaIni(folder, file.filename().string(), layout, error))
        return fail(error);
    m_delimiter = layout.delimiter;

    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return fail(file.filename().string() + " 파일을 읽을 수 없습니다");
    m_in.open(file, std::ios::binary);
    if (!m_in)
        return fail(file.filename().string() + " 파일을 읽을 수 없습니다");

    Fields header;
    // When a header line is expected it is consumed, even if the schema's names replace it.
    if (layout.colNameHeader) {
        const Record read = readRecord(header);
        if (read == Record::Failed)
            return false;
        // A file with no lines at all is accepted only when the schema supplies the names.
        if (read == Record::End && layout.columnNames.empty())
            return fail(file.filename().string() + " 파일에 머리글 줄이 없습니다");
    }
    if (!layout.columnNames.empty()) {
        header.assign(layout.columnNames.begin(), layout.columnNames.end());
        return takeColumnNames(header);
    }
    if (layout.colNameHeader)
        return takeColumnNames(header);

    // No names anywhere: the first row says how many columns there are.
    const Record read = readRecord(m_pending);
    if (read == Record::Failed)
        return false;
    if (read == Record::End)
        return fail(file.filename().string() + " 파일에 열이 없습니다");
    m_hasPending = true;
    // Only the first row's field count is used: all names are empty and become F1, F2, ...
    return takeColumnNames(Fields(m_pending.size()));
}

bool TextTableReader::takeColumnNames(const Fields& header)
{
    // Names compare ignoring ASCII letter case; a set of their lower-case
    // forms finds a repeated one in one pass, however wide the header.
    std::unordered_set<std::string> seen;
    seen.reserve(header.size());
    for (std::size_t i = 0; i < header.size(); ++i) {
        // A missing or blank name is replaced by F and its 1-based position, so the header 'a,,c'
        // gives a, F2, c.
        std::string name = header[i] ? Trim(*header[i]) : std::string();
        if (name.empty())
            name = std::string("F").append(std::to_string(i + 1));
        std::string folded = name;
        for (char& c : folded)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        // A folded name already in the set is a duplicate: 'Code' and 'CODE' clash, and so do a
        // blank third column and a header named 'f3'.
        if (!seen.insert(std::move(folded)).second)
            return fail(name + " 열이 두 번 나옵니다");
        m_columns.push_back(std::move(name));
    }
    return true;
}

bool TextTableReader::next(std::vector<std::optional<std::string>>& row)
{
    if (m_failed)
        return false;
    // The row read during open to count the columns is returned first.
    if (m_hasPending) {
        row = std::move(m_pending);
        m_hasPending = false;
    } else if (readRecord(row) != Record::Read) {
        return false;
    }
    // m_recordLine is the line where this record began, since a quoted field can span several
    // lines.
    if (row.size() != m_columns.size())
        return fail(std::to_string(m_recordLine) + "번째 줄의 항목 수(" + std::to_string(row.size()) + ")가 열 수("
                    + std::to_string(m_columns.size()) + ")와 다릅니다");
    return true;
}

TextTableReader::Record TextTableReader::readRecord(Fields& fields)
{
    fields.clear();
    std::string raw;
    bool quoted = false;   // the current field began with a quote
    bool inQuotes = false; // inside that quote
    bool closed = false;   // its closing quote has been read
    std::size_t bytes = 0;
    // m_line counts the lines consumed so far, so the record starts on the next one.
    m_recordLine = m_line + 1;

    const auto endField = [&] {
        fields.push_back(fieldValue(raw));
        raw.clear();
        quoted = closed = false;
    };
    const auto failed = [&](const std::string& why) {
        fail(std::to_string(m_recordLine) + "번째 줄: " + why);
        return Record::Failed;
    };

    for (;;) {
        const int c = get();
        if (c == EOF) {
            if (m_in.bad())
                return failed("파일을 읽을 수 없습니다");
            if (inQuotes)
                return failed("닫는 따옴표가 없습니다");
            // End of input with nothing read ends the table; anything else, even a lone "" or a
            // last line without a line end, is a final record.
            if (fields.empty() && raw.empty() && !quoted)
                return Record::End;
            ++m_line;
            endField();
            return Record::Read;
        }
        // bytes counts every byte of the record, including doubled quotes and line ends inside
        // quotes, against m_maxRecordBytes.
        if (++bytes > m_maxRecordBytes)
            return failed("레코드가 " + std::to_string(m_maxRecordBytes) + "바이트보다 깁니다");
        if (c == 0)
            return failed("0 바이트가 들어 있습니다");

        if (inQuotes) {
            if (c != '"') {
                if (c == '\n')
                    ++m_line;
                raw += static_cast<char>(c);
            } else if (peek() == '"') {
                get();
                ++bytes;
                raw += '"';
            } else {
                inQuotes = false;
                closed = true;
            }
            continue;
        }
        // Outside quotes, a lone CR is kept as field data; only LF or CR LF ends a record.
        if (c == '\n' || (c == '\r' && peek() == '\n')) {
            if (c == '\r')
                get();
            ++m_line;
            // Blank lines between records are skipped, and the byte count and start line restart
            // for the record that follows.
            if (fields.empty() && raw.empty() && !quoted) {
                bytes = 0;
                m_recordLine = m_line + 1;
                continue;
            }
            endField();
            return Record::Read;
        }
        if (c == m_delimiter) {
            endField();
            continue;
        }
        // After a closing quote only spaces and tabs may come before the delimiter or line end,
        // and they are dropped.
        if (closed) {
            if (c == ' ' || c == '\t')
                continue;
            return failed("닫는 따옴표 뒤에 글자가 있습니다");
        }
        // A quote opens quoting only as a field's first byte; anywhere else it is kept as data.
        if (c == '"' && raw.empty() && !quoted) {
            quoted = inQuotes = true;
            continue;
        }
        raw += static_cast<char>(c);
        // A delimiter chosen among the letters can be the second byte of a
        // Korean character; that byte belongs to the character.
        if (isLeadByte(c) && isTrailByte(peek())) {
            raw += static_cast<char>(get());
            ++bytes;
        } else {
            // The rest of the limit is passed, so the bulk copy never takes the record past
            // m_maxRecordBytes.
            bytes += takePlainBytes(raw, m_maxRecordBytes - bytes);
        }
    }
}

std::size_t TextTableReader::takePlainBytes(std::string& raw, std::size_t most)
{
    // What the loop above would take one by one: ASCII bytes that end no
    // field, record or quote (a quote inside a field is one of its bytes,
    // but it is left to the loop all the same).
    const char* first = m_buffer.data() + m_pos;
    // Only bytes already in the buffer are taken; the scan never refills it and leaves the next
    // byte to get.
    const char* last = m_buffer.data() + std::min(m_end, m_pos + most);
    const char* plain = first;
    while (plain != last) {
        const unsigned char c = static_cast<unsigned char>(*plain);
        // Stops at each byte the loop treats specially, and at every byte of 0x80 or above, so
        // lead-byte pairing stays in the loop.
        if (c == 0 || c >= 0x80 || c == '\n' || c == '\r' || c == '"' || c == static_cast<unsigned char>(m_delimiter))
            break;
        ++plain;
    }
    raw.append(first, plain);
    m_pos += static_cast<std::size_t>(plain - first);
    return static_cast<std::size_t>(plain - first);
}

} // namespace ordalo
