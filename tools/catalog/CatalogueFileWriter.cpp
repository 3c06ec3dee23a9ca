/*
 * Writes one comma-separated text file: open writes the header line of column names, each row call
 * adds one line, and close reports whether any write failed. Every line is built in m_line,
 * quoting fields as needed, and is converted from UTF-8 to CP949 as a whole before it is written.
 */
#include "tools/catalog/CatalogueFileWriter.h"

#include "foundation/Cp949.h"

namespace ordalo::tools {
namespace {

bool needsQuotes(const std::string& value)
{
    // Called only for non-empty values, so front and back exist.
    return value.find_first_of(",\"\r\n") != std::string::npos || value.front() == ' ' || value.back() == ' ';
}

} // namespace

bool CatalogueFileWriter::open(const std::filesystem::path& file, const std::vector<std::string>& columns)
{
    m_out.open(file, std::ios::binary | std::ios::trunc);
    if (!m_out)
        return false;
    line(columns);
    return true;
}

void CatalogueFileWriter::row(const std::vector<std::string>& values)
{
    line(values);
}

void CatalogueFileWriter::line(const std::vector<std::string>& values)
{
    m_line.clear();
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i)
            m_line += ',';
        const std::string& value = values[i];
        if (value.empty() || !needsQuotes(value)) {
            m_line += value;
            continue;
        }
        m_line += '"';
        for (const char c : value) {
            // A quote inside a quoted field is doubled: a"b becomes "a""b".
            if (c == '"')
                m_line += '"';
            m_line += c;
        }
        m_line += '"';
    }
    m_line += "\r\n";
    m_out << Utf8ToCp949(m_line);
}

bool CatalogueFileWriter::close()
{
    m_out.close();
    // The stream's failbit stays set after any earlier write failure, so checking it after close
    // covers every row.
    return !m_out.fail();
}

} // namespace ordalo::tools
