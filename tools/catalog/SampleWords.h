#pragma once

#include <string_view>
#include <vector>

namespace ordalo::tools {

// What the products of one category group are made of. Every name here is
// made up for the sample: it reads like a Korean pharmacy wholesaler's
// catalogue without naming real products.
struct ProductLine {
    std::string_view group;                   // the first three characters of CTG_CD
    std::vector<std::string_view> categories; // names of the group's categories
    std::vector<std::string_view> stems;      // product names, completed by a form
    std::vector<std::string_view> forms;      // "정", "캡슐", ... ("" leaves the stem alone)
    std::vector<std::string_view> standards;  // Goods_Stnd
    std::vector<std::string_view> units;      // Goods_Unit
    std::vector<std::string_view> makers;     // Mafc_NM
    int minPrice;                             // won, before the offers' spread
    int maxPrice;
    int weight; // share of the product masters
};

// The nine category groups in the order the catalogue lists them: ETC OTC HTC
// GLF XTC YTC P01 P03 P05.
const std::vector<ProductLine>& ProductLines();

// Product names that need quoting in a text file or in a statement, or that
// CP949 holds only in its extension; the first product masters take them so
// that even a small catalogue carries them.
struct AwkwardProduct {
    std::string_view group;
    std::string_view name;
};
const std::vector<AwkwardProduct>& AwkwardProducts();

// Supplier names are a prefix and a suffix.
const std::vector<std::string_view>& SellerPrefixes();
const std::vector<std::string_view>& SellerSuffixes();
const std::vector<std::string_view>& DeliveryMessages();
const std::vector<std::string_view>& SellerAddresses();

} // namespace ordalo::tools
