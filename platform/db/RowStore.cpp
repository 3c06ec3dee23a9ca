#include "platform/db/RowStore.h"

#include <cstdint>
#include <cstring>

namespace {

enum Kind : char { Null, Integer, Float, Text };

// Rows written again leave their old bytes behind; once those are most of
// the buffer it is written afresh, so editing a row over and over costs no
// more than the rows themselves.
constexpr std::size_t kCompactAbove = 64 * 1024;

template <typename T>
void appendRaw(std::string& bytes, T value)
{
    char raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    bytes.append(raw, sizeof(T));
}

template <typename T>
T readRaw(const std::string& bytes, std::size_t at)
{
    T value;
    std::memcpy(&value, bytes.data() + at, sizeof(T));
    return value;
}

// A text's length, seven bits a byte, the lowest first.
void appendLength(std::string& bytes, std::size_t length)
{
    do {
        const auto low = static_cast<unsigned char>(length & 0x7F);
        length >>= 7;
        bytes.push_back(static_cast<char>(length != 0 ? low | 0x80 : low));
    } while (length != 0);
}

std::size_t readLength(const std::string& bytes, std::size_t& at)
{
    std::size_t length = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(bytes[at++]);
        length |= static_cast<std::size_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0)
            return length;
    }
}

} // namespace

void RowStore::clear()
{
    m_bytes = std::string();
    m_starts = std::vector<std::size_t>();
    m_width = 0;
    m_unused = 0;
}

void RowStore::encode(const std::vector<TVariant>& values)
{
    for (const TVariant& value : values) {
        if (const std::int64_t* number = value.Integer()) {
            m_bytes.push_back(Integer);
            appendRaw(m_bytes, *number);
        } else if (const double* real = value.Float()) {
            m_bytes.push_back(Float);
            appendRaw(m_bytes, *real);
        } else if (const std::string* text = value.Text()) {
            m_bytes.push_back(Text);
            appendLength(m_bytes, text->size());
            m_bytes.append(*text);
        } else {
            m_bytes.push_back(Null);
        }
    }
}

void RowStore::append(const std::vector<TVariant>& row)
{
    if (m_starts.empty())
        m_width = row.size();
    m_starts.push_back(m_bytes.size());
    encode(row);
}

std::size_t RowStore::skip(std::size_t at) const
{
    switch (m_bytes[at++]) {
    case Integer: return at + sizeof(std::int64_t);
    case Float: return at + sizeof(double);
    case Text: {
        const std::size_t length = readLength(m_bytes, at);
        return at + length;
    }
    default: return at;
    }
}

std::size_t RowStore::rowEnd(std::size_t row) const
{
    std::size_t at = m_starts[row];
    for (std::size_t column = 0; column < m_width; ++column)
        at = skip(at);
    return at;
}

TVariant RowStore::read(std::size_t at) const
{
    switch (m_bytes[at++]) {
    case Integer: return readRaw<std::int64_t>(m_bytes, at);
    case Float: return readRaw<double>(m_bytes, at);
    case Text: {
        const std::size_t length = readLength(m_bytes, at);
        return std::string(m_bytes, at, length);
    }
    default: return {};
    }
}

TVariant RowStore::cell(std::size_t row, std::size_t column) const
{
    std::size_t at = m_starts[row];
    for (std::size_t skipped = 0; skipped < column; ++skipped)
        at = skip(at);
    return read(at);
}

std::vector<TVariant> RowStore::row(std::size_t row) const
{
    std::vector<TVariant> values;
    values.reserve(m_width);
    std::size_t at = m_starts[row];
    for (std::size_t column = 0; column < m_width; ++column) {
        values.push_back(read(at));
        at = skip(at);
    }
    return values;
}

void RowStore::replace(std::size_t row, const std::vector<TVariant>& values)
{
    m_unused += rowEnd(row) - m_starts[row];
    m_starts[row] = m_bytes.size();
    encode(values);
    if (m_unused > kCompactAbove && m_unused > m_bytes.size() / 2)
        compact();
}

void RowStore::setCell(std::size_t row, std::size_t column, const TVariant& value)
{
    std::vector<TVariant> values = this->row(row);
    values[column] = value;
    replace(row, values);
}

void RowStore::compact()
{
    RowStore packed;
    packed.m_bytes.reserve(m_bytes.size() - m_unused);
    packed.m_starts.reserve(m_starts.size());
    for (std::size_t at = 0; at < m_starts.size(); ++at)
        packed.append(row(at));
    packed.m_width = m_width;
    *this = std::move(packed);
}
