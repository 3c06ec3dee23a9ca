#pragma once

#include "platform/db/TVariant.h"

#include <cstddef>
#include <string>
#include <vector>

// The loaded rows of a query, every row as wide as every other, packed into
// one buffer: each value is a kind byte and its bytes (a whole number or a
// double in 8, text as its length and its characters). A row costs about what
// its values hold, where a TVariant per value took room for the longest kind
// and every row a block of its own: the first catalogue list, some 19 000
// products of 14 columns, holds about 7 MB less. Values read back as TVariants.
class RowStore {
public:
    std::size_t size() const { return m_starts.size(); }
    bool empty() const { return m_starts.empty(); }
    void clear();

    // Adds a row at the end.
    void append(const std::vector<TVariant>& row);
    // The value at `column` of row `row` (both from 0, both within the store).
    TVariant cell(std::size_t row, std::size_t column) const;
    // Row `row` whole.
    std::vector<TVariant> row(std::size_t row) const;
    // Puts `values` in place of row `row`.
    void replace(std::size_t row, const std::vector<TVariant>& values);
    // Puts `value` at `column` of row `row`.
    void setCell(std::size_t row, std::size_t column, const TVariant& value);
    // Gives back the room the loading left over, once the rows are all in.
    void shrinkToFit() { m_bytes.shrink_to_fit(); }

private:
    void encode(const std::vector<TVariant>& values);
    std::size_t skip(std::size_t at) const;
    std::size_t rowEnd(std::size_t row) const;
    TVariant read(std::size_t at) const;
    void compact();

    std::string m_bytes;               // the rows' values, one row after another
    std::vector<std::size_t> m_starts; // where each row begins in m_bytes
    std::size_t m_width = 0;           // values in a row
    std::size_t m_unused = 0;          // bytes of rows since written again at the end
};
