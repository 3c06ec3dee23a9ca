#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace ordalo {

// The stand-in mall's view of the catalogue text files (the same files the
// client imports): offers with their product, supplier and special price.
// Text is UTF-8; numbers are kept as the files write them.
class MallCatalogue {
public:
    struct Product {
        std::string name, maker, unit, standard;
    };
    struct Offer {
        std::string goodsCd; // the full code (the file's code plus 1000000000)
        std::string masterCd, sellerCd, lastPrice, status, stock, monoChk;
        std::string salesType = "0"; // "1" special price, "2" time sale
        std::string specialPrice;
    };

    // Reads the catalogue files of `folder`; a missing file leaves its part
    // empty. False (with `error`) when a file is present but unreadable.
    bool load(const std::filesystem::path& folder, std::string& error);

    const Offer* offer(const std::string& goodsCd) const;
    std::vector<const Offer*> offersOfProduct(const std::string& masterCd) const;
    const Product* product(const std::string& masterCd) const;
    std::string sellerName(const std::string& sellerCd) const;

    // The signed-in pharmacy's data, taken from the catalogue so that its
    // filters have something to show: the first display group, the first
    // delivery area (as the import stores it) and up to five hub goods (the
    // offers marked Mono_Chk "Y").
    const std::string& userGroup() const { return m_userGroup; }
    const std::string& userArea() const { return m_userArea; }
    const std::vector<std::string>& hubGoods() const { return m_hubGoods; }

private:
    std::vector<Offer> m_offers;
    std::map<std::string, std::size_t> m_offerByCode;
    std::multimap<std::string, std::size_t> m_offersByProduct;
    std::map<std::string, Product> m_products;
    std::map<std::string, std::string> m_sellers;
    std::string m_userGroup = "G01";
    std::string m_userArea = "001";
    std::vector<std::string> m_hubGoods;
};

} // namespace ordalo
