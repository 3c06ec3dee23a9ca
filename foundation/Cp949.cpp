#include "foundation/Cp949.h"

#include <algorithm>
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
        out.append(buffer.data(), buffer.size() - dstLeft);
        if (rc != static_cast<std::size_t>(-1))
            continue;
        if (errno == E2BIG)
            continue;
        // EILSEQ or EINVAL (a sequence cut short at the end): replace and move on.
        out.append(replacement);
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
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 1;
    if ((lead & 0xE0) == 0xC0)
        length = 2;
    else if ((lead & 0xF0) == 0xE0)
        length = 3;
    else if ((lead & 0xF8) == 0xF0)
        length = 4;
    if (length > text.size())
        return 1;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            return 1;
    return length;
}

} // namespace

std::string Cp949ToUtf8(std::string_view cp949)
{
    // A bad lead byte is skipped alone; the byte after it is tried afresh.
    thread_local const Converter toUtf8("UTF-8", "CP949");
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
    return Utf8ToCp949(utf8).size();
}

} // namespace ordalo
