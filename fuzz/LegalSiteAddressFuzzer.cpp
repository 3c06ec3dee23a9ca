// The outside legal site's address for the signed-in user: the input holds
// the user's ID, name and e-mail address from the login reply, separated by
// form feeds. Whatever they hold, the address is a web address that a
// browser takes as one, with exactly its four query keys, each user value
// reading back as its CP949 bytes.

#include "foundation/Cp949.h"
#include "fuzz/FuzzInput.h"
#include "ordering/LegalSiteAddress.h"
#include "platform/system/HttpAddress.h"

#include <array>
#include <string>

namespace {

using ordalo::fuzz::Require;

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The bytes a percent-encoded value stands for; "!" marks a broken escape.
std::string PercentDecoded(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size())
            return "!";
        const int high = HexDigit(text[i + 1]), low = HexDigit(text[i + 2]);
        if (high < 0 || low < 0)
            return "!";
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view input = ordalo::fuzz::InputText(data, size);
    std::array<std::string, 3> values;
    for (std::string& value : values) {
        const ordalo::fuzz::SplitInput split = ordalo::fuzz::SplitAtFormFeed(input);
        value = std::string(split.first.value_or(split.second));
        input = split.first ? split.second : std::string_view();
    }
    const std::string prefix = "https://legal.example/index.asp?";
    const std::string suffix = "&s_value=#mall.example";
    const std::string url =
        ordalo::LegalSiteUrl("https://legal.example", values[0], values[1], values[2], "mall.example");

    Require(ordalo::IsHttpAddress(url), "not a web address");
    Require(url.rfind(prefix, 0) == 0 && url.size() >= prefix.size() + suffix.size()
                && url.compare(url.size() - suffix.size(), suffix.size(), suffix) == 0,
            "the site's page or the mall's domain moved");
    for (const unsigned char c : url)
        Require(c > 0x20 && c < 0x7F && c != '"', "a byte a browser would not take as it stands");

    const std::string_view query =
        std::string_view(url).substr(prefix.size(), url.size() - prefix.size() - suffix.size());
    const char* const keys[] = {"memberid=", "membername=", "memberemail="};
    std::size_t from = 0;
    for (std::size_t n = 0; n < 3; ++n) {
        const std::size_t end = n < 2 ? query.find('&', from) : query.size();
        Require(end != std::string_view::npos, "a key is missing");
        const std::string_view pair = query.substr(from, end - from);
        Require(pair.rfind(keys[n], 0) == 0, "a key is not where it belongs");
        Require(PercentDecoded(pair.substr(std::string_view(keys[n]).size())) == ordalo::Utf8ToCp949(values[n]),
                "a value does not read back");
        from = end + 1;
    }
    Require(query.find('#') == std::string_view::npos, "a value ends the query early");
    return 0;
}
