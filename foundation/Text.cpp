/*
 * Text helpers for the program's byte strings: CP949 and UTF-8 conversion through iconv, base64,
 * number checks, quoting for statements and HTML, and case-insensitive file lookup. Each
 * conversion keeps one iconv descriptor per thread in a Converter and passes it to convert, which
 * swaps each unconvertible sequence for a replacement and carries on. Utf8ToCp949 feeds it one
 * UTF-8 sequence at a time, so each failure maps to a single '?'. The trim, comparison and quoting
 * helpers work on bytes and fold or test ASCII only.
 */
#include "foundation/Text.h"

#include <array>
#include <cerrno>
#include <iconv.h>

namespace ordalo {
namespace {

// A conversion descriptor kept for the thread's later conversions: opening
// one looks its tables up anew each time, which cost a catalogue import as
// much as converting its text.
class Converter {
public:
    // iconv_open gives (iconv_t)-1 on failure; valid() tests for that, and the destructor closes
    // only a real descriptor, which is also why copying is deleted.
    Converter(const char* to, const char* from)
        : m_cd(iconv_open(to, from))
    {
    }
    ~Converter()
    {
        if (valid())
            iconv_close(m_cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return m_cd; }

private:
    iconv_t m_cd;
};

// One iconv conversion with a replacement for what cannot be converted.
std::string convert(std::string_view in, const Converter& converter, std::string_view replacement,
                    std::size_t skipOnError)
{
    std::string out;
    // Without a descriptor the input is returned unconverted.
    if (!converter.valid())
        return std::string(in);
    iconv_t cd = converter.get();
    // Whatever an earlier conversion left half done is forgotten.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    out.reserve(in.size() * 3 / 2 + 4);
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    std::array<char, 4096> buffer;
    while (srcLeft > 0) {
        char* dst = buffer.data();
        std::size_t dstLeft = buffer.size();
        const std::size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        // Whatever iconv produced before stopping is kept, even when it stopped on an error.
        out.append(buffer.data(), buffer.size() - dstLeft);
        if (rc != static_cast<std::size_t>(-1))
            continue;
        // E2BIG only means the buffer filled; the next pass starts with an empty buffer at the
        // same source position.
        if (errno == E2BIG)
            continue;
        // EILSEQ or EINVAL (a sequence cut short at the end): replace and move on.
        out.append(replacement);
        // Cp949ToUtf8 skips one byte per failure, Utf8ToCp949 the whole sequence it passed; min
        // keeps a cut-short tail from running past the end.
        const std::size_t skip = std::min(skipOnError, srcLeft);
        src += skip;
        srcLeft -= skip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
}

// The length of the UTF-8 sequence that begins `text`: what its lead byte
// announces when that many bytes follow as continuation bytes, else 1, so a
// broken lead byte is taken alone and the bytes after it (a quote, say) are
// read as themselves.
std::size_t utf8SequenceLength(std::string_view text)
{
    // Needs at least one byte; Utf8ToCp949 calls it only at a position inside the text.
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 1;
    if ((lead & 0xE0) == 0xC0)
        length = 2;
    else if ((lead & 0xF0) == 0xE0)
        length = 3;
    else if ((lead & 0xF8) == 0xF0)
        length = 4;
    // Example: "\xED\x95" at the end announces three bytes but has two, so 1 is returned; the
    // stray 0x95 after it is then also taken alone.
    if (length > text.size())
        return 1;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            return 1;
    return length;
}

constexpr std::string_view kBase64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// One or more ASCII digits and nothing else.
bool allDigits(std::string_view text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

} // namespace

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    return true;
}

std::string Cp949ToUtf8(std::string_view cp949)
{
    // A bad lead byte is skipped alone; the byte after it is tried afresh.
    thread_local const Converter toUtf8("UTF-8", "CP949");
    // Each unconvertible byte becomes the Unicode replacement character, written as its three
    // UTF-8 bytes.
    return convert(cp949, toUtf8, "\xEF\xBF\xBD", 1);
}

std::string Utf8ToCp949(std::string_view utf8)
{
    thread_local const Converter toCp949("CP949", "UTF-8");
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    // Convert character by character runs so that one unmappable character
    // costs exactly one '?'.
    while (i < utf8.size()) {
        std::size_t j = i;
        while (j < utf8.size() && static_cast<unsigned char>(utf8[j]) < 0x80)
            ++j;
        out.append(utf8.substr(i, j - i));
        i = j;
        if (i >= utf8.size())
            break;
        const std::size_t len = utf8SequenceLength(utf8.substr(i));
        out.append(convert(utf8.substr(i, len), toCp949, "?", len));
        i += len;
    }
    return out;
}

std::size_t Cp949Length(std::string_view utf8)
{
    // Counts the bytes of the converted text, with each unconvertible character as one byte.
    return Utf8ToCp949(utf8).size();
}

std::string Base64Encode(std::string_view bytes)
{
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Full groups of three bytes make four characters; the loop stops with zero to two bytes left
    // for the padded tail.
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += kBase64Alphabet[(v >> 18) & 63];
        out += kBase64Alphabet[(v >> 12) & 63];
        out += kBase64Alphabet[(v >> 6) & 63];
        out += kBase64Alphabet[v & 63];
    }
    const std::size_t rest = bytes.size() - i;
    // Example: "M" gives "TQ==", "Ma" gives "TWE=", "Man" gives "TWFu".
    if (rest == 1) {
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        out += kBase64Alphabet[(v >> 18) & 63];
        out += kBase64Alphabet[(v >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8);
        out += kBase64Alphabet[(v >> 18) & 63];
        out += kBase64Alphabet[(v >> 12) & 63];
        out += kBase64Alphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

std::optional<std::string> Base64Decode(std::string_view text)
{
    // Only padded, unbroken input is taken: no line breaks, blanks or URL-safe characters. The
    // empty text decodes to an empty string.
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        unsigned v = 0;
        int padding = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            if (c == '=') {
                // Padding only at the very end, at most two.
                if (i + 4 != text.size() || k < 2)
                    return std::nullopt;
                ++padding;
                // A padding character still shifts in six zero bits, so the bytes of the quartet
                // stay in their places.
                v <<= 6;
                continue;
            }
            // Once padding begins, any further non-padding character rejects the text, as in
            // "TQ=A".
            if (padding > 0)
                return std::nullopt;
            const std::size_t pos = kBase64Alphabet.find(c);
            if (pos == std::string_view::npos)
                return std::nullopt;
            v = (v << 6) | static_cast<unsigned>(pos);
        }
        out += static_cast<char>((v >> 16) & 0xFF);
        // Two padding characters leave one byte, one leaves two: "TQ==" decodes to "M".
        if (padding < 2)
            out += static_cast<char>((v >> 8) & 0xFF);
        if (padding < 1)
            out += static_cast<char>(v & 0xFF);
    }
    return out;
}

std::string TrimLeft(std::string_view text)
{
    std::size_t b = 0;
    while (b < text.size() && static_cast<unsigned char>(text[b]) <= 0x20)
        ++b;
    return std::string(text.substr(b));
}

std::string TrimRight(std::string_view text)
{
    std::size_t e = text.size();
    while (e > 0 && static_cast<unsigned char>(text[e - 1]) <= 0x20)
        --e;
    return std::string(text.substr(0, e));
}

std::string Trim(std::string_view text)
{
    return TrimLeft(TrimRight(text));
}

bool IsWholeNumber(std::string_view text)
{
    // A single leading minus is allowed; "-", "" and "+5" are not whole numbers.
    return allDigits(text.starts_with('-') ? text.substr(1) : text);
}

bool IsDecimalNumber(std::string_view text)
{
    const std::size_t point = text.find('.');
    // Digits are required on both sides of a point: "-0.25" passes; ".5", "1." and "1e5" do not.
    return point == std::string_view::npos ? IsWholeNumber(text)
                                           : IsWholeNumber(text.substr(0, point)) && allDigits(text.substr(point + 1));
}

std::optional<double> ReadDecimalNumber(std::string_view text)
{
    // Blanks around the number are dropped before the check; a value too large for a double still
    // fails in from_chars and gives nullopt.
    const std::string trimmed = Trim(text);
    if (!IsDecimalNumber(trimmed))
        return std::nullopt;
    double value = 0;
    if (std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value).ec != std::errc())
        return std::nullopt;
    return value;
}

std::string QuotedSql(std::string_view value)
{
    std::string out;
    out.reserve(value.size() + 2);
    out += '\'';
    for (const char c : value) {
        out += c;
        if (c == '\'')
            out += '\'';
    }
    out += '\'';
    return out;
}

std::string DoubledDoubleQuotes(std::string_view value)
{
    std::string out;
    out.reserve(value.size());
    for (const char c : value) {
        out += c;
        if (c == '"')
            out += '"';
    }
    return out;
}

std::string HtmlText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Only these four characters are replaced; single quotes and all other bytes, multibyte
        // text included, pass through.
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::optional<std::filesystem::path> FindFileNoCase(const std::filesystem::path& folder, std::string_view name)
{
    std::error_code ec;
    if (name.empty())
        return std::nullopt;
    const std::filesystem::path exact = folder / std::string(name);
    // symlink_status does not follow the link, so an exact name that is a dangling symbolic link
    // still counts as found.
    if (std::filesystem::exists(std::filesystem::symlink_status(exact, ec)))
        return exact;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec)
        return std::nullopt;
    // Without an exact match, the first entry in directory order whose name equals ignoring ASCII
    // case is taken; non-ASCII bytes must match exactly.
    for (const auto& entry : it) {
        if (EqualsNoCase(entry.path().filename().string(), name))
            return entry.path();
    }
    return std::nullopt;
}

std::filesystem::path FileInFolder(const std::filesystem::path& folder, std::string_view name)
{
    if (auto found = FindFileNoCase(folder, name))
        return *found;
    // With no match the exact path is returned, so the caller still gets a place to create the
    // file.
    return folder / std::string(name);
}

bool IsBareFileName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    for (const char c : name) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F || c == '/' || c == '\\' || c == ':')
            return false;
    }
    return true;
}

} // namespace ordalo
