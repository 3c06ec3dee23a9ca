/*
 * Loads the catalogue text files of a folder into in-memory tables and answers lookups on them.
 * load reads six files in a fixed order through readTable, whose Row finds values by column name.
 * Offers sit in a vector, and two maps keep indexes into it: one by full goods code and one by
 * master code. The special-price rows are matched against the goods-code index, so that file must
 * be read after the offers file. The lookup methods return pointers or copies taken from these
 * containers. The first rows of the group and area files supply the user's group and area.
 */
#include "tools/mall/MallCatalogue.h"

#include "foundation/FileNames.h"
#include "foundation/Strings.h"
#include "refresh/TextTableReader.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <optional>
#include <utility>

namespace ordalo {
namespace {

std::string lower(std::string text)
{
    // The cast to unsigned char keeps bytes above 0x7F from reaching std::tolower as negative
    // values.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// One row of a catalogue file, its values found by column name whatever the
// letter case; a missing column or an empty field reads as "".
class Row {
public:
    // Holds references, not copies, so a Row must not outlive the column and value vectors it was
    // built from; readTable builds each one for a single callback.
    Row(const std::vector<std::string>& columns, const std::vector<std::optional<std::string>>& values)
        : m_columns(columns)
        , m_values(values)
    {
    }
    std::string operator[](const std::string& column) const
    {
        // A linear scan that compares lower-cased names, so with duplicate column names the first
        // one wins. It stops at the shorter vector, so fields missing from the end of a short row
        // read as "".
        for (std::size_t i = 0; i < m_columns.size() && i < m_values.size(); ++i)
            if (lower(m_columns[i]) == lower(column))
                return m_values[i] ? Trim(*m_values[i]) : std::string();
        return {};
    }

private:
    const std::vector<std::string>& m_columns;
    const std::vector<std::optional<std::string>>& m_values;
};

// Reads every row of one file; true when the file is missing (nothing to
// read) or read to its end.
bool readTable(const std::filesystem::path& folder, const char* name, const std::function<void(const Row&)>& onRow,
               std::string& error)
{
    // A missing file counts as success and leaves the tables it would fill as they were.
    const auto file = FindFileNoCase(folder, name);
    if (!file)
        return true;
    TextTableReader reader;
    if (!reader.open(*file)) {
        error = std::string(name) + ": " + reader.error();
        return false;
    }
    std::vector<std::optional<std::string>> values;
    // The values vector is reused for every row, and each Row lives only for its callback;
    // callbacks keep the strings that operator[] returns.
    while (reader.next(values))
        onRow(Row(reader.columns(), values));
    // next returning false ends the loop both at the end of the file and on a failure; a non-empty
    // error afterwards tells the two apart.
    if (!reader.error().empty()) {
        error = std::string(name) + ": " + reader.error();
        return false;
    }
    return true;
}

// The goods code as the import stores it: the file's code plus 1000000000.
std::optional<std::string> fullGoodsCode(const std::string& fileCode)
{
    long long code = 0;
    // Accepts only codes from 0 to 999999999 written as plain digits; the negative check is needed
    // because from_chars takes a leading minus. For example "123" gives "1000000123", while "",
    // "12a" or "1000000000" give nothing.
    const auto [end, ec] = std::from_chars(fileCode.data(), fileCode.data() + fileCode.size(), code);
    if (ec != std::errc() || end != fileCode.data() + fileCode.size() || code < 0 || code > 999999999)
        return std::nullopt;
    return std::to_string(1000000000LL + code);
}

} // namespace

bool MallCatalogue::load(const std::filesystem::path& folder, std::string& error)
{
    // The && chain stops at the first file that fails. Later files stay unread, and tables already
    // filled stay in place.
    const bool read =
        readTable(
            folder, "Goods_Master.txt",
            [this](const Row& row) {
                // A repeated master code overwrites the earlier product, so the last row wins.
                m_products[row["Goods_Master_CD"]] =
                    Product{row["Goods_NM"], row["Mafc_NM"], row["Goods_Unit"], row["Goods_Stnd"]};
            },
            error)
        && readTable(
            folder, "Seller_Info.txt", [this](const Row& row) { m_sellers[row["Seller_CD"]] = row["Name"]; }, error)
        && readTable(
            folder, "Goods_Info.txt",
            [this](const Row& row) {
                const auto code = fullGoodsCode(row["Goods_CD"]);
                // Rows whose code is not a valid number are skipped. Unlike products and sellers,
                // a repeated offer code keeps the first row.
                if (!code || m_offerByCode.count(*code))
                    return;
                // salesType starts as "0" and specialPrice as empty until a special-price row sets
                // them.
                Offer offer{*code,
                            row["Goods_Master_CD"],
                            row["Seller_CD"],
                            row["Last_Price"],
                            row["Goods_Status"],
                            row["Goods_Cnt"],
                            row["Mono_Chk"],
                            "0",
                            ""};
                // Pads a one-character status with a leading zero, so "1" becomes "01", the form
                // the cart code compares against; an empty status becomes "0".
                if (offer.status.size() < 2)
                    offer.status = "0" + offer.status;
                // Both indexes take m_offers.size() before the push_back, so they point at the
                // slot this offer is about to fill.
                m_offerByCode[offer.goodsCd] = m_offers.size();
                m_offersByProduct.emplace(offer.masterCd, m_offers.size());
                // Only the first five offers marked "Y" become hub goods, in file order.
                if (offer.monoChk == "Y" && m_hubGoods.size() < 5)
                    m_hubGoods.push_back(offer.goodsCd);
                m_offers.push_back(std::move(offer));
            },
            error)
        && readTable(
            folder, "Spc_Goods_Info.txt",
            [this](const Row& row) {
                // Goods_CD is looked up as written, with no conversion to the full form, so a row
                // only applies if its code already matches a full code.
                const auto it = m_offerByCode.find(row["Goods_CD"]);
                if (it == m_offerByCode.end())
                    return;
                m_offers[it->second].salesType = row["Goods_Sales_Type"];
                m_offers[it->second].specialPrice = row["SPC_Last_Price"];
            },
            error)
        && readTable(
            folder, "Disp_Goods_Group.txt",
            [this, first = true](const Row& row) mutable {
                // std::exchange reads the flag and clears it, so only the first row counts. If
                // that row's group is empty, the default "G01" stays and later rows are not tried.
                if (std::exchange(first, false) && !row["USER_GROUP_CD"].empty())
                    m_userGroup = row["USER_GROUP_CD"];
            },
            error)
        && readTable(
            folder, "Seller_Info_Area.txt",
            [this, first = true](const Row& row) mutable {
                std::string area = row["SELLER_BASE_AREA_CD"];
                // Uses the same first-row rule. An area shorter than three characters gets a
                // single leading zero, so "12" becomes "012" but "5" becomes only "05".
                if (!std::exchange(first, false) || area.empty())
                    return;
                m_userArea = area.size() < 3 ? "0" + area : area;
            },
            error);
    return read;
}

const MallCatalogue::Offer* MallCatalogue::offer(const std::string& goodsCd) const
{
    const auto it = m_offerByCode.find(goodsCd);
    // The pointer stays valid only while m_offers is not grown, that is, until another load.
    return it == m_offerByCode.end() ? nullptr : &m_offers[it->second];
}

std::vector<const MallCatalogue::Offer*> MallCatalogue::offersOfProduct(const std::string& masterCd) const
{
    std::vector<const Offer*> offers;
    // A multimap keeps equal keys in insertion order, so a product's offers come back in file
    // order; an unknown master code gives an empty list.
    const auto [from, to] = m_offersByProduct.equal_range(masterCd);
    for (auto it = from; it != to; ++it)
        offers.push_back(&m_offers[it->second]);
    return offers;
}

const MallCatalogue::Product* MallCatalogue::product(const std::string& masterCd) const
{
    const auto it = m_products.find(masterCd);
    return it == m_products.end() ? nullptr : &it->second;
}

std::string MallCatalogue::sellerName(const std::string& sellerCd) const
{
    const auto it = m_sellers.find(sellerCd);
    // An unknown seller gives an empty name, not a failure.
    return it == m_sellers.end() ? std::string() : it->second;
}

} // namespace ordalo
