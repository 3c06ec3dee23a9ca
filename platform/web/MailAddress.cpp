#include "MailAddress.h"

#include "WebAddress.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace ordalo::web {

namespace {

constexpr std::array<std::string_view, 4> kKeptFields = {"subject", "body", "cc", "bcc"};

// Every escape of two hex digits decoded; a '%' that starts none stands.
std::string Decoded(std::string_view encoded)
{
    std::string out;
    out.reserve(encoded.size());
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        unsigned byte = 0;
        if (encoded[i] == '%' && i + 2 < encoded.size()) {
            const char* digits = encoded.data() + i + 1;
            const auto [end, error] = std::from_chars(digits, digits + 2, byte, 16);
            if (error == std::errc() && end == digits + 2) {
                out += static_cast<char>(byte);
                i += 2;
                continue;
            }
        }
        out += encoded[i];
    }
    return out;
}

// What a reading of the address could take for the start of a field, of the
// fragment or of an escape, or for the end of a quoted value.
bool Unkeepable(char c)
{
    return c == '&' || c == '?' || c == '#' || c == '%' || c == '\'';
}

bool StandsAsItIs(char c, bool addresses)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
        || c == '_' || c == '~' || c == '@' || (addresses && c == ',');
}

// text, decoded, as it goes into the address; addresses: ',' separates
// addresses in it.
std::string Encoded(std::string_view text, bool addresses)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (Unkeepable(c))
            continue;
        if (StandsAsItIs(c, addresses)) {
            out += c;
            continue;
        }
        const auto byte = static_cast<unsigned char>(c);
        out += '%';
        out += hex[byte >> 4];
        out += hex[byte & 0xF];
    }
    return out;
}

} // namespace

std::string MailProgramAddress(std::string_view address)
{
    address = address.substr(0, address.find('#'));
    const std::size_t colon = address.find(':');
    std::string_view rest = colon == std::string_view::npos ? std::string_view() : address.substr(colon + 1);
    const std::size_t question = rest.find('?');
    std::string_view fields = question == std::string_view::npos ? std::string_view() : rest.substr(question + 1);

    std::string recipients = Decoded(rest.substr(0, question));
    recipients.resize(std::min(recipients.size(), recipients.find_first_of("?&#")));
    std::string out = "mailto:" + Encoded(recipients, true);
    char separator = '?';
    while (!fields.empty()) {
        const std::size_t amp = fields.find('&');
        const std::string_view field = fields.substr(0, amp);
        fields = amp == std::string_view::npos ? std::string_view() : fields.substr(amp + 1);
        const std::size_t equals = field.find('=');
        const std::string name = AsciiLower(Decoded(field.substr(0, equals)));
        if (std::find(kKeptFields.begin(), kKeptFields.end(), name) == kKeptFields.end())
            continue;
        const std::string_view value = equals == std::string_view::npos ? std::string_view() : field.substr(equals + 1);
        out += separator;
        out += name;
        out += '=';
        out += Encoded(Decoded(value), name == "cc" || name == "bcc");
        separator = '&';
    }
    return out;
}

} // namespace ordalo::web
