#include "platform/db/RowStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

// Every kind of value, with the lengths where a text's length takes one,
// two and three bytes, and bytes a text may hold that are no characters.
const std::vector<TVariant> kEveryKind = {
    TVariant(),
    TVariant(std::int64_t{0}),
    TVariant(std::numeric_limits<std::int64_t>::min()),
    TVariant(std::numeric_limits<std::int64_t>::max()),
    TVariant(-0.5),
    TVariant(std::numeric_limits<double>::max()),
    TVariant(std::string()),
    TVariant("감기약 500mg"),
    TVariant(std::string("a\0b\x80\xff", 5)),
    TVariant(std::string(127, 'x')),
    TVariant(std::string(128, 'y')),
    TVariant(std::string(20000, 'z')),
};

void Append(RowStore& store, const std::vector<TVariant>& values)
{
    RowStore::Row row;
    for (const TVariant& value : values)
        row.add(value);
    store.append(row);
}

std::vector<TVariant> Numbered(int n)
{
    return {TVariant(n), TVariant("이름 " + std::to_string(n)), TVariant(n * 0.25), TVariant()};
}

// Row `n` of a layout: its text is `length` bytes long; stored, the row takes
// 9 bytes for each number, a kind byte, the length's bytes and the text.
std::vector<TVariant> Sized(int n, std::size_t length)
{
    return {TVariant(n), TVariant(std::string(length, static_cast<char>('a' + n % 26))), TVariant(n * 0.5)};
}

std::size_t StoredSize(std::size_t length)
{
    std::size_t lengthBytes = 1;
    for (std::size_t rest = length >> 7; rest != 0; rest >>= 7)
        ++lengthBytes;
    return 9 + 1 + lengthBytes + length + 9;
}

// A text length whose row takes exactly `bytes` stored.
std::size_t LengthStoredIn(std::size_t bytes)
{
    std::size_t length = bytes - 20;
    while (StoredSize(length) > bytes)
        --length;
    return length;
}

} // namespace

TEST(RowStoreTest, EveryValueReadsBackAsItWasPut)
{
    RowStore store;
    Append(store, kEveryKind);
    std::vector<TVariant> reversed(kEveryKind.rbegin(), kEveryKind.rend());
    Append(store, reversed);
    store.shrinkToFit();

    ASSERT_EQ(store.size(), 2u);
    EXPECT_EQ(store.row(0), kEveryKind);
    EXPECT_EQ(store.row(1), reversed);
    for (std::size_t column = 0; column < kEveryKind.size(); ++column) {
        EXPECT_EQ(store.cell(0, column), kEveryKind[column]) << "column " << column;
        EXPECT_EQ(store.cell(1, column), reversed[column]) << "column " << column;
    }
}

TEST(RowStoreTest, ARowPutTogetherValueByValueReadsBackAsTheSameValues)
{
    RowStore::Row row;
    row.add(std::string_view("stale"));
    row.clear();
    row.add(nullptr);
    row.add(std::int64_t{-7});
    row.add(2.5);
    row.add(std::string_view("a\0b", 3));
    row.add(std::string_view());
    row.add(TVariant("감기약"));
    RowStore store;
    store.append(row);

    ASSERT_EQ(store.size(), 1u);
    EXPECT_EQ(store.row(0),
              (std::vector<TVariant>{TVariant(), TVariant(std::int64_t{-7}), TVariant(2.5),
                                     TVariant(std::string("a\0b", 3)), TVariant(std::string()), TVariant("감기약")}));
}

TEST(RowStoreTest, RowsOfEveryLengthReadBackAcrossBlocks)
{
    // The blocks are 4 KiB at first and at most 64 KiB; a row over 16 KiB
    // has a block of its own.
    struct Case {
        const char* name;
        std::vector<std::size_t> lengths; // of each row's text
        std::size_t spareShare;           // a block may leave room for a row behind: 1/share of the rows
    };
    std::vector<std::size_t> manyShort;
    for (std::size_t n = 0; n < 20000; ++n)
        manyShort.push_back(n % 120);
    const std::size_t fillsFirstBlock = LengthStoredIn(4 * 1024);
    const std::size_t longestShared = LengthStoredIn(16 * 1024);
    const std::size_t largestBlock = LengthStoredIn(64 * 1024);
    const Case cases[] = {
        {"many short rows", manyShort, 64},
        {"rows that fill blocks to the last byte", std::vector<std::size_t>(9, fillsFirstBlock), 64},
        {"the longest rows that share a block, and a byte longer",
         {10, longestShared, longestShared + 1, 10, longestShared, longestShared, longestShared + 1, 10},
         4},
        {"long rows between short ones", {10, 100000, 10, 70000, 10, largestBlock, 10, largestBlock + 1, 10}, 64},
        {"one long row", {3000000}, 64},
        {"one short row", {5}, 64},
        {"an empty text", {0}, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RowStore store;
        std::size_t stored = 0;
        for (std::size_t n = 0; n < c.lengths.size(); ++n) {
            Append(store, Sized(static_cast<int>(n), c.lengths[n]));
            stored += StoredSize(c.lengths[n]);
        }
        const auto readsBack = [&](const std::vector<std::size_t>& lengths) {
            ASSERT_EQ(store.size(), lengths.size());
            for (std::size_t n = 0; n < lengths.size(); ++n) {
                ASSERT_EQ(store.row(n), Sized(static_cast<int>(n), lengths[n])) << "row " << n;
                ASSERT_EQ(store.cell(n, 2), TVariant(static_cast<int>(n) * 0.5)) << "row " << n;
            }
        };
        readsBack(c.lengths);

        // Loaded, the store holds its rows, where each begins and little
        // more: no room doubled, no block left mostly empty.
        store.shrinkToFit();
        readsBack(c.lengths);
        EXPECT_LE(store.heldBytes(), stored + stored / c.spareShare + 8 * c.lengths.size() + 512);

        // Rows added or written again after the loading go to fresh blocks.
        std::vector<std::size_t> lengths = c.lengths;
        lengths.push_back(lengths.back() + 1);
        Append(store, Sized(static_cast<int>(lengths.size() - 1), lengths.back()));
        lengths.front() += 20000;
        store.replace(0, Sized(0, lengths.front()));
        readsBack(lengths);

        store.clear();
        EXPECT_TRUE(store.empty());
        EXPECT_EQ(store.heldBytes(), 0u);
    }
}

TEST(RowStoreTest, ARowWrittenAgainLeavesTheOthersAsTheyWere)
{
    RowStore store;
    for (int n = 0; n < 3; ++n)
        Append(store, Numbered(n));

    std::vector<TVariant> longer = Numbered(1);
    longer[1] = TVariant(std::string(300, 'w'));
    store.replace(1, longer);
    store.setCell(0, 3, TVariant("계산"));
    store.setCell(2, 1, TVariant());

    EXPECT_EQ(store.row(1), longer);
    EXPECT_EQ(store.cell(0, 3), TVariant("계산"));
    EXPECT_EQ(store.cell(0, 1), TVariant("이름 0"));
    EXPECT_EQ(store.cell(2, 1), TVariant());
    EXPECT_EQ(store.cell(2, 2), TVariant(0.5));
}

TEST(RowStoreTest, RowsEditedOverAndOverKeepTheirLatestValues)
{
    // Enough edits that the store packs its rows anew many times over.
    RowStore store;
    for (int n = 0; n < 100; ++n)
        Append(store, Numbered(n));
    for (int round = 0; round < 300; ++round)
        for (int n = 0; n < 100; n += 7)
            store.setCell(static_cast<std::size_t>(n), 1,
                          TVariant(std::string(64, static_cast<char>('a' + round % 26))));

    ASSERT_EQ(store.size(), 100u);
    for (int n = 0; n < 100; ++n) {
        std::vector<TVariant> expected = Numbered(n);
        if (n % 7 == 0)
            expected[1] = TVariant(std::string(64, static_cast<char>('a' + 299 % 26)));
        EXPECT_EQ(store.row(static_cast<std::size_t>(n)), expected) << "row " << n;
    }

    store.clear();
    EXPECT_TRUE(store.empty());
}
