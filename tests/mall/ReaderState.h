#pragma once

#include "mall/MallReply.h"
#include "mall/SqliteFile.h"
#include "support/TempDir.h"

#include "foundation/Text.h"

#include <array>
#include <string>
#include <vector>

namespace ordalo::test {

// What the main window owns for the reply reader, with a real local database
// holding five offers (goods codes 1000000001 to 1000000005) and a special
// price for 1000000002.
struct ReaderState {
    TempDir dir;
    SqliteFile db{dir / "Ordalo.mdb"};
    TUserChk user;
    TCart_Goods cartGoods;
    TCART cartResult;
    TGoods_List goodsList;
    std::array<std::string, 16> adTexts;
    std::array<std::string, 16> adUrls;
    int adCount = 0;
    std::string bannerPath;
    std::string bannerUrl;
    bool monoEnabled = false;
    std::vector<std::string> monoGoodsCodes;
    std::string memo;
    std::vector<std::string> refreshedSellers; // one entry per cart summary re-read

    MallReplyTarget target{user, cartGoods, cartResult, goodsList, adTexts, adUrls, adCount, bannerPath, bannerUrl,
                           monoEnabled, monoGoodsCodes, memo,
                           [this](const std::string& sql) { return db.exec(sql); },
                           [this](std::string& sellerCd) { refreshedSellers.push_back(sellerCd); }};

    ReaderState()
    {
        for (int i = 1; i <= 5; ++i)
            db.exec(" Insert Into Goods_Info (Goods_CD, Goods_Master_CD, Seller_CD, Last_Price, Goods_Status, Goods_Cnt) "
                    "Values (" + std::to_string(1000000000 + i) + ", 77, 501, 100, '00', 10) ");
        db.exec(" Insert Into Spc_Goods_Info (Goods_CD, Goods_Sales_Type, SPC_Last_Price) Values (1000000002, '1', 90) ");
        db.executed.clear();
    }

    // Reads a reply written in UTF-8 here, sent as the mall sends it (CP949).
    bool read(int kind, const std::string& utf8Reply) { return ParseMallReply(Utf8ToCp949(utf8Reply), kind, target); }
    // Reads raw reply bytes.
    bool readBytes(int kind, const std::string& bytes) { return ParseMallReply(bytes, kind, target); }

    std::string cartColumn(const std::string& column)
    {
        std::string joined;
        for (const auto& row : db.rows("Select " + column + " From Cart Order By rowid"))
            joined += (joined.empty() ? "" : "|") + row[0];
        return joined;
    }
    std::string monoMarked()
    {
        std::string joined;
        for (const auto& row : db.rows("Select Goods_CD From Goods_Info Where MONO_CASE = 'Y' Order By Goods_CD"))
            joined += (joined.empty() ? "" : "|") + row[0];
        return joined;
    }
};

} // namespace ordalo::test
