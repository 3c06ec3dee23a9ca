// ordalo-catalog --out DIR --masters N [--seed S] [--today YYYYMMDD]
// Writes the seven catalogue text files of a sample catalogue into DIR.
#include "tools/catalog/SampleCatalogue.h"

#include <charconv>
#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>

namespace {

using namespace std::chrono;

int usage(const char* why)
{
    std::fprintf(
        stderr, "ordalo-catalog: %s\nusage: ordalo-catalog --out DIR --masters N [--seed S] [--today YYYYMMDD]\n", why);
    // Usage errors exit with 2, a failed write with 1.
    return 2;
}

template <typename T>
bool parseNumber(std::string_view text, T& value)
{
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "12x" is rejected, as are a leading "+" and, for the
    // unsigned seed, a minus sign.
    return ec == std::errc() && end == text.data() + text.size();
}

bool parseDay(std::string_view text, year_month_day& day)
{
    int number = 0;
    if (text.size() != 8 || !parseNumber(text, number))
        return false;
    // 20240315 gives year 2024, month 3 and day 15; ok() then rejects dates such as 20240230.
    day = year_month_day{year(number / 10000), month(static_cast<unsigned>(number / 100 % 100)),
                         std::chrono::day(static_cast<unsigned>(number % 100))};
    return day.ok();
}

year_month_day localToday()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r is the POSIX re-entrant form and fills `local` with the local calendar time.
    localtime_r(&now, &local);
    return year_month_day{year(local.tm_year + 1900), month(static_cast<unsigned>(local.tm_mon + 1)),
                          std::chrono::day(static_cast<unsigned>(local.tm_mday))};
}

} // namespace

int main(int argc, char** argv)
{
    ordalo::tools::SampleCatalogueOptions options;
    // Zero marks the option as missing, so the check after the loop demands --masters.
    options.masters = 0;
    options.today = localToday();
    std::string out;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Every option takes the next argument as its value, so a trailing option alone is an
        // error.
        if (i + 1 >= argc)
            return usage("every option takes a value");
        const std::string_view value = argv[++i];
        if (arg == "--out")
            out = value;
        else if (arg == "--masters" && parseNumber(value, options.masters))
            continue;
        else if (arg == "--seed" && parseNumber(value, options.seed))
            continue;
        else if (arg == "--today" && parseDay(value, options.today))
            continue;
        else
            return usage("unknown option or bad value");
    }
    // An empty --out value counts as missing too.
    if (out.empty() || options.masters <= 0)
        return usage("--out and --masters are required");

    ordalo::tools::SampleCatalogue catalogue(options);
    std::string error;
    if (!catalogue.write(out, error)) {
        std::fprintf(stderr, "ordalo-catalog: %s\n", error.c_str());
        return 1;
    }
    const auto& n = catalogue.counts();
    std::printf("%ld masters, %ld offers, %ld suppliers, %ld categories, %ld special prices written to %s\n", n.masters,
                n.offers, n.sellers, n.categories, n.specials, out.c_str());
    return 0;
}
