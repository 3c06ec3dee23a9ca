#pragma once

#include "foundation/MD_Const.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace ordalo {

// Everything the mall reply reader writes, owned by the main window (and the
// program-wide records); the reader only holds references for one call.
struct MallReplyTarget {
    TUserChk& UserChk;
    TCart_Goods& CartGoods;
    TCART& CartResult;
    TGoods_List& GoodsList;
    std::array<std::string, 16>& AdTexts;
    std::array<std::string, 16>& AdUrls;
    int& AdCount;
    std::string& BannerPath;
    std::string& BannerUrl;
    bool& MonoEnabled;
    // The hub goods codes of the last successful login reply (decimal codes
    // only), so the marks can be set again once the catalogue is imported.
    std::vector<std::string>& MonoGoodsCodes;
    // The hidden debug memo's text.
    std::string& MemoText;
    // Runs one statement on the local database; its result is not used.
    std::function<bool(const std::string& sql)> exec;
    // Re-reads the cart panels on the given supplier; may fill an empty code.
    std::function<void(std::string& sellerCd)> refreshCartSummary;
};

} // namespace ordalo
