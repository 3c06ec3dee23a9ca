#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// The sample catalogue: the seven catalogue text files as the file server
// delivers them, made up from a seed, for tests, benchmarks, the stand-in mall
// and the demonstration run. The same options always give the same bytes.
//
// Codes the sample uses, which the stand-in mall's sign-in must match:
// - User groups (Disp_Goods_Group.USER_GROUP_CD): the sample pharmacy signs in
//   with group "A01". Offers of type-"10" suppliers are listed for "A01" and
//   "A02", about one in five for "B01" only (so the pharmacy must not see it).
// - Delivery areas (Seller_Info_Area.SELLER_BASE_AREA_CD) are written as "7",
//   "12" and "123"; the import stores them as "07", "012" and "123". The sample
//   pharmacy's area (Object_Detail_CD) is "07". Every other type-"30" supplier
//   delivers to "07"; the rest only to "012" and "123".
// - Hub goods: the offers with Mono_Chk "Y" (about one in fifty). The stand-in
//   mall lists their full goods codes as the pharmacy's hub goods.
// - Goods codes: "Goods_Info.txt" holds each code less 1000000000, counting
//   from 1 in file order; the other files hold the full code (1000000001, ...).
//   Product masters count from 100001, suppliers from 2001.
// - Categories: CTG_CD is a group code (ETC OTC HTC GLF XTC YTC P01 P03 P05)
//   and two digits, CTG_Level "2".
// - Goods_Status: "00" on sale; sold out is "01" or "1" (the import makes it
//   "01"). Special prices (Goods_Sales_Type "1") run now, have ended or start
//   tomorrow; time sales ("2") run today.
namespace ordalo::tools {

inline constexpr std::string_view kSamplePharmacyGroup = "A01";
inline constexpr std::string_view kSamplePharmacyArea = "07";

struct SampleCatalogueOptions {
    int masters = 20; // product masters; about five offers each
    std::uint64_t seed = 1;
    std::chrono::year_month_day today{std::chrono::year(2024), std::chrono::month(1), std::chrono::day(1)};
};

struct SampleCatalogueCounts {
    long categories = 0;
    long masters = 0;
    long offers = 0;
    long sellers = 0;
    long areas = 0;
    long specials = 0;
    long groupRows = 0;
};

class SampleCatalogue {
public:
    static constexpr int kMaxMasters = 5'000'000;

    explicit SampleCatalogue(SampleCatalogueOptions options)
        : m_options(options)
    {
    }

    // Writes "ctg_disp.txt", "Disp_Goods_Group.txt", "Goods_Info.txt",
    // "Goods_Master.txt", "Seller_Info.txt", "Seller_Info_Area.txt" and
    // "Spc_Goods_Info.txt" into `folder` (made when missing); false with
    // `error` when a file cannot be written or the options are out of range.
    bool write(const std::filesystem::path& folder, std::string& error);

    const SampleCatalogueCounts& counts() const { return m_counts; }

private:
    SampleCatalogueOptions m_options;
    SampleCatalogueCounts m_counts;
};

} // namespace ordalo::tools
