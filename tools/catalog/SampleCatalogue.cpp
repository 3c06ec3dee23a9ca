/*
 * Makes the sample catalogue's seven text files from a seed. write checks the options, opens every
 * writer, then writes the categories, the suppliers and the product masters, where each master
 * writes its offers right away along with their special prices and user-group rows. All these
 * draws come from one Random stream, so the order of the calls fixes the bytes of every file:
 * moving a call or adding a draw changes everything written after it. The counts are kept in one
 * SampleCatalogueCounts passed to every step, and the running offer count also supplies each
 * offer's file and goods code.
 */
#include "tools/catalog/SampleCatalogue.h"

#include "tools/catalog/CatalogueFileWriter.h"
#include "tools/catalog/SampleWords.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace ordalo::tools {
namespace {

using namespace std::chrono;

// SplitMix64: small, fast and the same on every platform, which the standard
// library's distributions are not.
class Random {
public:
    explicit Random(std::uint64_t seed)
        : m_state(seed)
    {
    }

    std::uint64_t next()
    {
        // Each call adds the fixed increment to the state and then mixes the sum with two multiply
        // and shift rounds.
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Returns a value from 0 to n - 1 taken as the remainder of next(), so n must be above zero.
    int below(std::size_t n) { return static_cast<int>(next() % n); }
    // True for rolls 0 to percent - 1: chance(70) holds for 70 of the 100 rolls.
    bool chance(int percent) { return below(100) < percent; }
    template <typename T>
    const T& pick(const std::vector<T>& items)
    {
        // `items` must not be empty.
        return items[below(items.size())];
    }

private:
    std::uint64_t m_state;
};

// Added to an offer's file code: file code 1 gives goods code 1000000001.
constexpr std::int64_t kGoodsCodeBase = 1000000000;
constexpr int kFirstMaster = 100001;
constexpr int kFirstSeller = 2001;
const std::vector<std::string> kSellerTypes = {"10", "20", "30", "90"};
const std::vector<std::string> kTransBasicPrices = {"0", "30000", "50000", "100000"};
const std::vector<std::string> kPolicyCodes = {"01", "02", "03"};
// "1" appears three times in six, so half of the offers get a minimum order of 1.
const std::vector<std::string> kMinOrderCounts = {"1", "1", "1", "2", "5", "10"};

// `text` followed by `count` random digits.
std::string digits(Random& random, std::string text, int count)
{
    for (int i = 0; i < count; ++i)
        text += static_cast<char>('0' + random.below(10));
    return text;
}

std::string twoDigits(std::size_t number)
{
    std::string text = std::to_string(number);
    // Pads to two digits: 3 gives "03" and 12 stays "12".
    return number < 10 ? text.insert(0, 1, '0') : text;
}

std::string roundedPrice(long won)
{
    // Rounds down to whole tens with a floor of 10: 12345 gives 12340 and 7 gives 10.
    return std::to_string(std::max(10L, won / 10 * 10));
}

// "YYYYMMDD" + time of day, `days` from today.
std::string stamp(const year_month_day& today, int days, const char* time)
{
    // Day arithmetic on sys_days crosses month and year ends: 2024-01-01 minus one day gives
    // "20231231".
    const year_month_day day{sys_days(today) + std::chrono::days(days)};
    // Eight date digits, six time digits and the terminator need 15 bytes.
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02u%02u%s", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                  static_cast<unsigned>(day.day()), time);
    return text;
}

struct Seller {
    std::string code;
    std::string type;
};

struct Files {
    CatalogueFileWriter categories, groups, offers, masters, sellers, areas, specials;
};

std::string sellerName(std::size_t index)
{
    const auto& prefixes = SellerPrefixes();
    const auto& suffixes = SellerSuffixes();
    // The number of distinct prefix and suffix pairs.
    const std::size_t kinds = prefixes.size() * suffixes.size();
    // Prefix and suffix counts are coprime: every pair comes once before any repeats.
    std::string name(index % 3 == 0 ? "(주)" : "");
    name.append(prefixes[index % prefixes.size()]).append(suffixes[index % suffixes.size()]);
    // Once every pair has been used, a number tells the repeats apart: with 35 pairs, index 40
    // gets " 2".
    if (index >= kinds)
        name.append(" ").append(std::to_string(index / kinds + 1));
    return name;
}

std::vector<Seller> writeSellers(Random& random, int masters, Files& files, SampleCatalogueCounts& counts)
{
    // Enough suppliers for every type twice over, then one per 500 masters.
    const int wanted = std::max(8, (masters + 499) / 500);
    // Rounds up to a multiple of four so each of the four types gets the same number of suppliers:
    // 5000 masters want 10 and get 12, 20 masters get 8.
    const int count = (wanted + 3) / 4 * 4;
    std::vector<Seller> sellers;
    for (int j = 0; j < count; ++j) {
        // j % 4 cycles the types "10", "20", "30", "90", so the type-"30" suppliers are j = 2, 6,
        // 10, ...
        const Seller seller{std::to_string(kFirstSeller + j), kSellerTypes[j % 4]};
        sellers.push_back(seller);
        files.sellers.row({seller.code, sellerName(j), seller.type,
                           "02-" + std::to_string(2000 + random.below(8000)) + "-" + digits(random, "", 4),
                           random.pick(kTransBasicPrices), std::string(random.pick(DeliveryMessages())),
                           std::string(random.pick(SellerAddresses()))});
        // Every other type-"30" supplier delivers to the sample pharmacy's area.
        std::vector<std::string> areas = {"7", "123"};
        if (seller.type == "30")
            areas = (j / 4) % 2 == 0 ? std::vector<std::string>{"7", "12"} : std::vector<std::string>{"12", "123"};
        for (const std::string& area : areas) {
            // Base type "1" for about 70 percent of the area rows, "2" for the rest.
            files.areas.row({seller.code, area, random.chance(70) ? "1" : "2"});
            ++counts.areas;
        }
    }
    counts.sellers = count;
    return sellers;
}

void writeCategories(Files& files, SampleCatalogueCounts& counts)
{
    for (const ProductLine& line : ProductLines())
        for (std::size_t k = 0; k < line.categories.size(); ++k) {
            // The code is the group and the category's position: the first category of "ETC" is
            // "ETC01".
            files.categories.row({std::string(line.group) + twoDigits(k + 1), std::string(line.categories[k]), "2"});
            ++counts.categories;
        }
}

const ProductLine& productLine(std::string_view group)
{
    for (const ProductLine& line : ProductLines())
        if (line.group == group)
            return line;
    // An unknown group falls back to the first line.
    return ProductLines().front();
}

const ProductLine& pickLine(Random& random)
{
    int total = 0;
    for (const ProductLine& line : ProductLines())
        total += line.weight;
    // Weighted draw: with weights 5, 3 and 2 the total is 10, and a roll of 6 passes the first
    // line (6 is not below 5), leaves 1, and takes the second.
    int left = random.below(total);
    for (const ProductLine& line : ProductLines()) {
        if (left < line.weight)
            return line;
        left -= line.weight;
    }
    return ProductLines().front();
}

// What sets an offer apart. The first offers of a catalogue take one kind
// each, in this order, so that even a small catalogue holds every kind; the
// later ones draw theirs.
enum class OfferKind {
    SoldOutShort, // status "1"
    SoldOut,      // status "01"
    ListedWithoutStock,
    ListedWithoutPrice,
    Hub,
    SpecialNow,
    SpecialEnded,
    SpecialLater,
    TimeSale,
    Plain,
};

OfferKind drawKind(Random& random, long fileCode)
{
    // The first nine offers take kinds 0 to 8 in order: offer 1 is SoldOutShort and offer 9 is
    // TimeSale; later offers draw.
    if (fileCode <= static_cast<long>(OfferKind::Plain))
        return static_cast<OfferKind>(fileCode - 1);
    // Percent of the offers of each kind, in the order above.
    static constexpr int shares[] = {4, 4, 5, 3, 2, 6, 1, 1, 3};
    int roll = random.below(100);
    for (std::size_t kind = 0; kind < std::size(shares); ++kind) {
        if (roll < shares[kind])
            return static_cast<OfferKind>(kind);
        roll -= shares[kind];
    }
    return OfferKind::Plain;
}

void writeSpecial(Random& random, const year_month_day& today, OfferKind kind, const std::string& code, long price,
                  Files& files)
{
    // 85 to 94 percent of the offer's price, rounded down to tens: 10000 at 90 percent gives 9000.
    const std::string specialPrice = roundedPrice(price * (85 + random.below(10)) / 100);
    switch (kind) {
    case OfferKind::SpecialNow:
        // Started 1 to 14 days ago and ends 1 to 14 days from today.
        files.specials.row({code, "1", specialPrice, stamp(today, -1 - random.below(14), "000000"),
                            stamp(today, 1 + random.below(14), "235959")});
        break;
    case OfferKind::SpecialEnded:
        files.specials.row({code, "1", specialPrice, stamp(today, -30, "000000"), stamp(today, -1, "235959")});
        break;
    case OfferKind::SpecialLater:
        files.specials.row({code, "1", specialPrice, stamp(today, 1, "000000"), stamp(today, 15, "235959")});
        break;
    // Reached for TimeSale, the only other kind passed in: a type "2" sale today, either all day
    // or from 10:00 to 18:00.
    default: {
        const bool allDay = random.chance(50);
        files.specials.row({code, "2", specialPrice, stamp(today, 0, allDay ? "000000" : "100000"),
                            stamp(today, 0, allDay ? "235959" : "180000")});
    }
    }
}

void writeOffers(Random& random, const year_month_day& today, int master, long basePrice,
                 const std::vector<Seller>& sellers, Files& files, SampleCatalogueCounts& counts)
{
    // 1 to 9 suppliers, capped at the supplier count (at least 8), so the loop below can always
    // find enough distinct ones.
    const std::size_t wanted = std::min<std::size_t>(1 + random.below(9), sellers.size());
    std::vector<int> chosen;
    // Draws indices until enough distinct ones are found, skipping repeats.
    while (chosen.size() < wanted) {
        const int s = random.below(sellers.size());
        if (std::find(chosen.begin(), chosen.end(), s) == chosen.end())
            chosen.push_back(s);
    }
    for (const int s : chosen) {
        const Seller& seller = sellers[s];
        // The running offer count is the file code, so codes run 1, 2, 3, ... in file order across
        // all masters.
        const long fileCode = ++counts.offers;
        const std::string code = std::to_string(kGoodsCodeBase + fileCode);
        const OfferKind kind = drawKind(random, fileCode);
        // 90 to 110 percent of the master's base price.
        long price = basePrice * (90 + random.below(21)) / 100;
        long stock = 1 + random.below(500);
        if (kind == OfferKind::SoldOutShort || kind == OfferKind::SoldOut || kind == OfferKind::ListedWithoutStock)
            stock = 0;
        if (kind == OfferKind::ListedWithoutPrice)
            price = 0;
        // Depends on SpecialNow through TimeSale being declared next to each other.
        const bool special = kind >= OfferKind::SpecialNow && kind <= OfferKind::TimeSale;
        if (special) {
            writeSpecial(random, today, kind, code, price, files);
            ++counts.specials;
        }
        const bool listedAnyway = kind == OfferKind::ListedWithoutStock || kind == OfferKind::ListedWithoutPrice;
        const char* status = kind == OfferKind::SoldOutShort ? "1" : kind == OfferKind::SoldOut ? "01" : "00";
        // A zero price is written as "0" directly, since roundedPrice would turn it into 10.
        files.offers.row({std::to_string(fileCode), std::to_string(master), seller.code,
                          price ? roundedPrice(price) : "0", status, std::to_string(stock), special ? "1" : "0",
                          listedAnyway ? "Y" : "N", random.pick(kMinOrderCounts), kind == OfferKind::Hub ? "Y" : "N"});
        if (seller.type == "10") {
            // The first such offer, and about one in five after it, is for another group only.
            const bool otherGroup = counts.groupRows == 0 || random.chance(20);
            for (const std::string& group : otherGroup
                     ? std::vector<std::string>{"B01"}
                     : std::vector<std::string>{std::string(kSamplePharmacyGroup), "A02"}) {
                files.groups.row({group, code});
                ++counts.groupRows;
            }
        }
    }
}

void writeMasters(Random& random, const SampleCatalogueOptions& options, const std::vector<Seller>& sellers,
                  Files& files, SampleCatalogueCounts& counts)
{
    const auto& awkward = AwkwardProducts();
    for (int i = 0; i < options.masters; ++i) {
        const std::size_t index = static_cast<std::size_t>(i);
        // The first masters take the awkward products with their own group's line; the rest get a
        // weighted draw.
        const ProductLine& line = index < awkward.size() ? productLine(awkward[index].group) : pickLine(random);
        const int master = kFirstMaster + i;
        const std::string name = index < awkward.size()
            ? std::string(awkward[index].name)
            : std::string(random.pick(line.stems)) + std::string(random.pick(line.forms));
        const std::string category = twoDigits(1 + random.below(line.categories.size()));
        const long spread = line.maxPrice - line.minPrice;
        const long r = random.below(1000);
        // Squaring the roll skews prices toward the minimum: r = 500 adds a quarter of the spread,
        // r = 999 almost all of it.
        const long basePrice = line.minPrice + spread * r * r / 1000000;
        files.masters.row({std::to_string(master), std::string(line.group) + category, name,
                           std::string(random.pick(line.makers)), std::string(random.pick(line.units)),
                           std::string(random.pick(line.standards)), random.pick(kPolicyCodes),
                           line.group == "ETC" ? digits(random, "6", 8) : "", digits(random, "880", 10)});
        ++counts.masters;
        // The offers are written right after their master, so their draws come between this
        // master's and the next one's.
        writeOffers(random, options.today, master, basePrice, sellers, files, counts);
    }
}

} // namespace

bool SampleCatalogue::write(const std::filesystem::path& folder, std::string& error)
{
    // Resets the counts so that calling write again starts from zero.
    m_counts = SampleCatalogueCounts();
    if (m_options.masters < 1 || m_options.masters > kMaxMasters || !m_options.today.ok()) {
        error = "masters must lie between 1 and " + std::to_string(kMaxMasters) + " and today must be a date";
        return false;
    }
    std::error_code ec;
    // Errors here are ignored; a folder that cannot be made shows up when the first file fails to
    // open.
    std::filesystem::create_directories(folder, ec);

    Files files;
    // Ties each writer to its file name and header, so the files are opened and closed in the same
    // order.
    const struct {
        CatalogueFileWriter& writer;
        const char* name;
        std::vector<std::string> columns;
    } outputs[] = {
        {files.categories, "ctg_disp.txt", {"CTG_CD", "CTG_NM", "CTG_Level"}},
        {files.groups, "Disp_Goods_Group.txt", {"USER_GROUP_CD", "Goods_CD"}},
        {files.offers,
         "Goods_Info.txt",
         {"Goods_CD", "Goods_Master_CD", "Seller_CD", "Last_Price", "Goods_Status", "Goods_Cnt", "Sale_Price_Cnt",
          "Object_Stock_YN", "Min_Order_Cnt", "Mono_Chk"}},
        {files.masters,
         "Goods_Master.txt",
         {"Goods_Master_CD", "CTG_CD", "Goods_NM", "Mafc_NM", "Goods_Unit", "Goods_Stnd", "Policy_CD", "Insu_CD",
          "Std_CD"}},
        {files.sellers,
         "Seller_Info.txt",
         {"Seller_CD", "Name", "Seller_Type_CD", "Phone", "Trans_Basic_Price", "Delivery_Msg", "Addr"}},
        {files.areas, "Seller_Info_Area.txt", {"SELLER_CD", "SELLER_BASE_AREA_CD", "SELLER_BASE_TYPE_CD"}},
        {files.specials,
         "Spc_Goods_Info.txt",
         {"Goods_CD", "Goods_Sales_Type", "SPC_Last_Price", "SPC_Sale_Start_dt", "SPC_Sale_End_dt"}},
    };
    for (const auto& output : outputs)
        if (!output.writer.open(folder / output.name, output.columns)) {
            error = "cannot write " + (folder / output.name).string();
            return false;
        }

    // The one stream every step below draws from; the steps must keep this order for a seed to
    // give the same bytes.
    Random random(m_options.seed);
    writeCategories(files, m_counts);
    const std::vector<Seller> sellers = writeSellers(random, m_options.masters, files, m_counts);
    writeMasters(random, m_options, sellers, files, m_counts);

    for (const auto& output : outputs)
        if (!output.writer.close()) {
            error = "cannot write " + (folder / output.name).string();
            return false;
        }
    return true;
}

} // namespace ordalo::tools
