/*
 * Packs rows as runs of tagged values into blocks that are only appended to. Row builds one row's
 * bytes, place copies them into the current filling block or a new one, and m_starts records each
 * row's block and offset. Reading walks a row from its start with skip up to the wanted column and
 * decodes it with read. Replacing writes a new copy elsewhere and counts the old bytes as unused;
 * compact rebuilds the store once those dominate. The width comes from the first row appended; end
 * and row rely on it.
 */
#include "platform/db/RowStore.h"

#include <algorithm>
#include <cstring>

namespace {

enum Kind : char { Null, Integer, Float, Text };

constexpr std::size_t kFirstBlock = 4 * 1024;
constexpr std::size_t kLargestBlock = 64 * 1024;
// A row longer than this gets a block of its own, so that no block stands
// mostly empty behind a long row that did not fit in it.
constexpr std::size_t kOwnBlockAbove = kLargestBlock / 4;

// Rows written again leave their old bytes behind; once those are most of
// the store it is written afresh, so editing a row over and over costs no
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
T readRaw(const char* at)
{
    T value;
    std::memcpy(&value, at, sizeof(T));
    return value;
}

// A text's length, seven bits a byte, the lowest first.
void appendLength(std::string& bytes, std::size_t length)
{
    // Example: 300 is 0x12C; the low seven bits give 0x2C with 0x80 set, then 300 >> 7 is 2, so
    // the bytes are 0xAC 0x02. A length of 0 still writes one byte.
    do {
        const auto low = static_cast<unsigned char>(length & 0x7F);
        length >>= 7;
        bytes.push_back(static_cast<char>(length != 0 ? low | 0x80 : low));
    } while (length != 0);
}

std::size_t readLength(const char*& at)
{
    std::size_t length = 0;
    // Reverses appendLength, reading until a byte without the top bit; nothing bounds the walk, so
    // the bytes must have been written by appendLength.
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(*at++);
        length |= static_cast<std::size_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0)
            return length;
    }
}

// The value after the one at `at`.
const char* skip(const char* at)
{
    // A Null has no bytes after its kind byte, so the default case returns just past the kind.
    switch (*at++) {
    case Integer: return at + sizeof(std::int64_t);
    case Float: return at + sizeof(double);
    case Text: {
        const std::size_t length = readLength(at);
        return at + length;
    }
    default: return at;
    }
}

TVariant read(const char* at)
{
    switch (*at++) {
    case Integer: return readRaw<std::int64_t>(at);
    case Float: return readRaw<double>(at);
    case Text: {
        const std::size_t length = readLength(at);
        return std::string(at, length);
    }
    // A Null kind reads back as a default-constructed TVariant.
    default: return {};
    }
}

} // namespace

void RowStore::Row::clear()
{
    m_bytes.clear();
    m_values = 0;
}

void RowStore::Row::add(std::nullptr_t)
{
    m_bytes.push_back(Null);
    ++m_values;
}

void RowStore::Row::add(std::int64_t number)
{
    m_bytes.push_back(Integer);
    appendRaw(m_bytes, number);
    ++m_values;
}

void RowStore::Row::add(double real)
{
    m_bytes.push_back(Float);
    appendRaw(m_bytes, real);
    ++m_values;
}

void RowStore::Row::add(std::string_view text)
{
    m_bytes.push_back(Text);
    appendLength(m_bytes, text.size());
    m_bytes.append(text);
    ++m_values;
}

void RowStore::Row::add(const TVariant& value)
{
    // Tries integer, then float, then text; anything else is stored as Null.
    if (const std::int64_t* number = value.Integer())
        add(*number);
    else if (const double* real = value.Float())
        add(*real);
    else if (const std::string* text = value.Text())
        add(std::string_view(*text));
    else
        add(nullptr);
}

void RowStore::clear()
{
    // Assigning fresh vectors, unlike clear, also gives back their capacity.
    m_blocks = std::vector<Block>();
    m_starts = std::vector<Start>();
    m_width = 0;
    m_filling = kNoBlock;
    m_held = 0;
    m_unused = 0;
}

RowStore::Start RowStore::place(std::string_view bytes)
{
    const bool own = bytes.size() > kOwnBlockAbove;
    // A new block is needed for a long row, for the first row, or when the filling block has too
    // little room left.
    if (own || m_filling == kNoBlock || m_blocks[m_filling].size - m_blocks[m_filling].used < bytes.size()) {
        // An ordinary block matches the bytes held so far, clamped to 4 KiB to 64 KiB, but never
        // smaller than the row: 4 KiB, 4 KiB, 8 KiB, 16 KiB, 32 KiB, then 64 KiB each. A long
        // row's block is exactly its size and does not become the filling block, so short rows
        // keep filling the old one.
        const std::size_t size =
            std::max(bytes.size(), own ? std::size_t{0} : std::clamp(m_held, kFirstBlock, kLargestBlock));
        m_blocks.push_back({std::make_unique_for_overwrite<char[]>(size), size, 0});
        m_held += size;
        if (!own)
            m_filling = m_blocks.size() - 1;
    }
    const std::size_t index = own ? m_blocks.size() - 1 : m_filling;
    Block& block = m_blocks[index];
    std::memcpy(block.bytes.get() + block.used, bytes.data(), bytes.size());
    const Start start{static_cast<std::uint32_t>(index), static_cast<std::uint32_t>(block.used)};
    block.used += bytes.size();
    return start;
}

void RowStore::append(const Row& row)
{
    // The first row fixes the width; later rows are taken to have as many values.
    if (m_starts.empty())
        m_width = row.m_values;
    m_starts.push_back(place(row.m_bytes));
}

const char* RowStore::begin(std::size_t row) const
{
    const Start start = m_starts[row];
    return m_blocks[start.block].bytes.get() + start.offset;
}

const char* RowStore::end(std::size_t row) const
{
    // Rows carry no length, so the end is found by skipping m_width values.
    const char* at = begin(row);
    for (std::size_t column = 0; column < m_width; ++column)
        at = skip(at);
    return at;
}

TVariant RowStore::cell(std::size_t row, std::size_t column) const
{
    const char* at = begin(row);
    for (std::size_t skipped = 0; skipped < column; ++skipped)
        at = skip(at);
    return read(at);
}

std::vector<TVariant> RowStore::row(std::size_t row) const
{
    std::vector<TVariant> values;
    values.reserve(m_width);
    const char* at = begin(row);
    for (std::size_t column = 0; column < m_width; ++column) {
        values.push_back(read(at));
        at = skip(at);
    }
    return values;
}

void RowStore::replace(std::size_t row, const std::vector<TVariant>& values)
{
    Row written;
    for (const TVariant& value : values)
        written.add(value);
    // The old copy stays in its block and its bytes are counted as unused; the row's start now
    // points at the new copy.
    m_unused += static_cast<std::size_t>(end(row) - begin(row));
    m_starts[row] = place(written.m_bytes);
    // Compacts only when more than 64 KiB and more than half the held bytes are dead: 70 KiB
    // unused of 128 KiB held compacts, 70 KiB of 200 KiB does not.
    if (m_unused > kCompactAbove && m_unused > m_held / 2)
        compact();
}

void RowStore::setCell(std::size_t row, std::size_t column, const TVariant& value)
{
    // The whole row is rewritten because the new value's size may differ from the old one.
    std::vector<TVariant> values = this->row(row);
    values[column] = value;
    replace(row, values);
}

void RowStore::shrinkToFit()
{
    m_starts.shrink_to_fit();
    if (m_filling == kNoBlock)
        return;
    Block& filling = m_blocks[m_filling];
    // The used part moves into an exact-size buffer; starts hold a block index and an offset, and
    // the bytes keep their offsets, so every start stays valid.
    auto fitting = std::make_unique_for_overwrite<char[]>(filling.used);
    std::memcpy(fitting.get(), filling.bytes.get(), filling.used);
    filling.bytes = std::move(fitting);
    m_held -= filling.size - filling.used;
    filling.size = filling.used;
    // Full now: the next row starts a block.
    m_filling = kNoBlock;
}

std::size_t RowStore::heldBytes() const
{
    // Counts the vectors by capacity, not size, because capacity is what they hold.
    return m_held + m_blocks.capacity() * sizeof(Block) + m_starts.capacity() * sizeof(Start);
}

void RowStore::compact()
{
    // Rows are copied in order into a fresh store, so each gets a new start, dead copies are
    // dropped and the unused count starts again at zero.
    RowStore packed;
    packed.m_starts.reserve(m_starts.size());
    for (std::size_t row = 0; row < m_starts.size(); ++row)
        packed.m_starts.push_back(packed.place({begin(row), static_cast<std::size_t>(end(row) - begin(row))}));
    // place does not set the width, so it is copied over.
    packed.m_width = m_width;
    *this = std::move(packed);
}
