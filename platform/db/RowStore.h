#pragma once

#include "platform/db/TVariant.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The loaded rows of a query, every row as wide as every other, packed: each
// value is a kind byte and its bytes (a whole number or a double in 8, text as
// its length and its characters). A row costs about what its values hold,
// where a TVariant per value took room for the longest kind and every row a
// block of its own: the first catalogue list, some 19 000 products of 14
// columns, holds about 7 MB less. Values read back as TVariants.
//
// The rows lie one after another in blocks that, once written, never move: a
// block is as large as all before it together, from 4 KiB up to 64 KiB, so a
// small result stays small and loading a large one copies nothing twice. A
// row lies whole in one block; a long row (over 16 KiB) gets one of its own.
class RowStore {
public:
    // A row put together value by value before it goes into a store. Kept
    // from row to row, it soon has room for the widest and allocates no more.
    class Row {
    public:
        void clear();
        void add(std::nullptr_t);
        void add(std::int64_t number);
        void add(double real);
        void add(std::string_view text);
        void add(const TVariant& value);

    private:
        friend class RowStore;
        std::string m_bytes;
        std::size_t m_values = 0;
    };

    std::size_t size() const { return m_starts.size(); }
    bool empty() const { return m_starts.empty(); }
    void clear();

    // Adds a row at the end.
    void append(const Row& row);
    // The value at `column` of row `row` (both from 0, both within the store).
    TVariant cell(std::size_t row, std::size_t column) const;
    // Row `row` whole.
    std::vector<TVariant> row(std::size_t row) const;
    // Puts `values` in place of row `row`.
    void replace(std::size_t row, const std::vector<TVariant>& values);
    // Puts `value` at `column` of row `row`.
    void setCell(std::size_t row, std::size_t column, const TVariant& value);
    // Gives back the room the loading left over, once the rows are all in.
    void shrinkToFit();
    // The memory the rows take: their blocks and where each row begins.
    std::size_t heldBytes() const;

private:
    struct Block {
        std::unique_ptr<char[]> bytes;
        std::size_t size = 0;
        std::size_t used = 0;
    };
    struct Start {
        std::uint32_t block;
        std::uint32_t offset; // below the largest block, or 0 in a row's own block
    };

    const char* begin(std::size_t row) const;
    const char* end(std::size_t row) const;
    Start place(std::string_view bytes);
    void compact();

    static constexpr std::size_t kNoBlock = static_cast<std::size_t>(-1);

    std::vector<Block> m_blocks;
    std::vector<Start> m_starts;      // where each row begins
    std::size_t m_filling = kNoBlock; // the block that takes the next short row
    std::size_t m_width = 0;          // values in a row
    std::size_t m_held = 0;           // bytes of all blocks together
    std::size_t m_unused = 0;         // bytes of rows since written again elsewhere
};
