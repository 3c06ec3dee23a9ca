#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ordalo {

// The longest search text, in UTF-8 bytes, that the list statement can run
// with: the database refuses a LIKE pattern longer than 50 000 bytes, and
// the pattern puts a "%" on either side of the text.
inline constexpr std::size_t kMaxSearchBytes = 50000 - 2;
// The search edits' length in characters (UTF-16 units), each at most three
// bytes of UTF-8, so that a full edit still runs.
inline constexpr int kMaxSearchChars = static_cast<int>(kMaxSearchBytes / 3);

// What the controls of one catalogue tab hold when its list is built.
struct GoodsListFilters {
    std::string tabKey;       // "1" to "4"
    int groupIndex = 0;       // item index of the group box (tabs "1" and "4" only)
    std::string categoryText; // the text the category box shows
    std::string categoryCd;   // CTG_CD of the category chosen in that box
    std::string sellerText;   // the text the supplier box shows
    std::string sellerCd;     // Seller_CD chosen in this tab's own supplier box
    int priceIndex = 0;       // item index of the price box
    int findIndex = 0;        // item index of the find box: 0 product name, 1 maker
    std::string searchText;   // the search edit's text as typed
};

// An item of a catalogue tab's group box: its text, the value kept beside it
// and the category prefix it selects (also the prefix of the group's category
// list); the first item, every group, has no prefix.
struct GroupItem {
    const char* text;
    const char* value;
    std::string_view prefix;
};

// The group box items of tabs "1" and "4", in the box's order; none for other
// tabs, which have no group box.
std::span<const GroupItem> GroupItems(std::string_view tabKey);

// The category prefix of a group box's item; nothing for item 0, other items
// and other tabs.
std::optional<std::string> GroupPrefix(std::string_view tabKey, int groupIndex);

// The condition that keeps the special-price rows whose sale window holds
// `startStamp` ("YYYYMMDDHHMMSS", compared as text).
std::string SaleWindowSql(std::string_view startStamp);

// How every catalogue list orders the rows that tie on its sort key: by
// product master code, then in the order the masters came into their table,
// the order the lists have always given them.
inline constexpr std::string_view kListTieOrder = ", a.Goods_Master_CD, a.rowid";
// The closing order of a catalogue list, by product name: of a list that
// computes its figures, and of one that reads them in their rank.
inline constexpr std::string_view kListNameOrder = " Order By Goods_NM, a.Goods_Master_CD, a.rowid ";
inline constexpr std::string_view kListRankOrder = " Order By Name_Rank ";

// The list of a catalogue tab: one row per product master with a counted
// offer (Price_L, CtgName, CTG_Sub, SaleType, SCnt, the master's columns),
// ordered by product name. A list without a price kind or a supplier reads
// the figures of ListFiguresSql (ListReadsFigures), which must hold for
// `startStamp` when it opens: a tab, group or chosen category reads only the
// figures of its category group (tab 4, every group but two, reads them all
// and its masters only for those). Any other list
// computes its figures from its own offers (ListFromOffersSql). The search
// text is trimmed and quoted into the statement, so equal statements mean
// equal filters; the moment is written in only where the list computes its
// figures. Its "%" and "_" stay wildcards. Nothing when the tab key is not
// "1" to "4", or when the supplier box names a supplier whose code is not a
// decimal number.
std::optional<std::string> GoodsListSql(const GoodsListFilters& filters, std::string_view startStamp);

// Whether the list of these filters reads the figures of ListFiguresSql.
bool ListReadsFigures(const GoodsListFilters& filters);

// The same list, computing each product's figures from the offers that pass
// the filters as it opens: the same rows in the same order as GoodsListSql
// gives at `startStamp`.
std::optional<std::string> ListFromOffersSql(const GoodsListFilters& filters, std::string_view startStamp);

// What the lists without a price kind or a supplier read: a row for every
// product master, ranked in the lists' order by name, with its figures at
// `startStamp` (its lowest price, sale kind and sales count over its counted
// offers; no price when it has none) and its category group (CTG_Group, the
// first three characters of its CTG_CD), in a table of the connection
// (temp.List_Figures, never the file's). Made anew by these statements, in
// one transaction; they hold until the masters change, the offers or their
// special prices change (ListFiguresOfGoodsSql brings a few masters' figures
// up to date), or a sale period starts or ends (SaleChangesSql).
std::vector<std::string> ListFiguresSql(std::string_view startStamp);

// The index of those figures by category group, through which a tab, group
// or category list reads only its group's rows, in their rank. Made once the
// rows are in, which is quicker than keeping it up to date row by row; the
// statement does nothing when the index is there.
std::string ListFiguresGroupIndexSql();

// Brings the figures of ListFiguresSql, holding for `startStamp`, up to date
// for the product masters of the offers `goodsCodes` after their price,
// stock or special price changed: each row of those masters, and no other,
// takes the figures their offers give now; a row whose figures stay the same
// is not written. Nothing when there is no code or a code is not a number
// that a goods code holds (NumberColumn::Code).
std::optional<std::string> ListFiguresOfGoodsSql(std::string_view startStamp, std::span<const std::string> goodsCodes);

// The number (n) of special-price rows whose sale window holds one of the
// two moments and not the other: 0 when figures of one moment serve the
// other.
std::string SaleChangesSql(std::string_view fromStamp, std::string_view toStamp);

// The version of the file's contents that other connections have committed
// (data_version): it changes when another program writes the file, which
// outdates the figures as a change of this program's does.
std::string FileVersionSql();

// The list of the hub-goods tab: every product master with an offer marked
// as the pharmacy's hub goods. It has no ordering of its own.
std::string HubListSql();

// The deletes that drop what the pharmacy may not see: offers of area-bound
// suppliers outside its area, group-bound goods outside its display group,
// and every time-sale row. None at all when the user group is empty.
std::vector<std::string> PruneSql(std::string_view userGroupCd, std::string_view objectDetailCd);

} // namespace ordalo
