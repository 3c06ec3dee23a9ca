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

std::vector<TVariant> Numbered(int n)
{
    return {TVariant(n), TVariant("이름 " + std::to_string(n)), TVariant(n * 0.25), TVariant()};
}

} // namespace

TEST(RowStoreTest, EveryValueReadsBackAsItWasPut)
{
    RowStore store;
    store.append(kEveryKind);
    std::vector<TVariant> reversed(kEveryKind.rbegin(), kEveryKind.rend());
    store.append(reversed);
    store.shrinkToFit();

    ASSERT_EQ(store.size(), 2u);
    EXPECT_EQ(store.row(0), kEveryKind);
    EXPECT_EQ(store.row(1), reversed);
    for (std::size_t column = 0; column < kEveryKind.size(); ++column) {
        EXPECT_EQ(store.cell(0, column), kEveryKind[column]) << "column " << column;
        EXPECT_EQ(store.cell(1, column), reversed[column]) << "column " << column;
    }
}

TEST(RowStoreTest, ARowWrittenAgainLeavesTheOthersAsTheyWere)
{
    RowStore store;
    for (int n = 0; n < 3; ++n)
        store.append(Numbered(n));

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
        store.append(Numbered(n));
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
