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

// The list of a catalogue tab: one row per product master with a counted
// offer (Price_L, CtgName, CTG_Sub, SaleType, SCnt, the master's columns),
// ordered by product name. The search text is trimmed and quoted into the
// statement, so equal statements mean equal filters; its "%" and "_" stay
// wildcards. Nothing when the tab key is not "1" to "4", or when the supplier
// box names a supplier whose code is not a decimal number.
std::optional<std::string> GoodsListSql(const GoodsListFilters& filters, std::string_view startStamp);

// The list of the hub-goods tab: every product master with an offer marked
// as the pharmacy's hub goods. It has no ordering of its own.
std::string HubListSql();

// The deletes that drop what the pharmacy may not see: offers of area-bound
// suppliers outside its area, group-bound goods outside its display group,
// and every time-sale row. None at all when the user group is empty.
std::vector<std::string> PruneSql(std::string_view userGroupCd, std::string_view objectDetailCd);

} // namespace ordalo
