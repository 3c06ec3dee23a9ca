/*
 * Standard base64. Encoding packs each 3 input bytes into a 24-bit value and writes four 6-bit
 * alphabet indices, padding a short last group with '='. Decoding reverses this one 4-character
 * group at a time and rejects anything not well formed.
 */
#include "foundation/Base64.h"

#include <cstddef>

namespace ordalo {
namespace {

constexpr std::string_view kBase64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

} // namespace

std::string Base64Encode(std::string_view bytes)
{
    std::string out;
    // Four output characters per started group of three bytes: 5 bytes reserve 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Only whole groups of three pass here; with 5 bytes the loop runs once and leaves rest 2.
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16)
            | (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]);
        out += kBase64Alphabet[(v >> 18) & 63];
        out += kBase64Alphabet[(v >> 12) & 63];
        out += kBase64Alphabet[(v >> 6) & 63];
        out += kBase64Alphabet[v & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest == 1) {
        // One leftover byte gives two characters and "==": 'M' (0x4D) becomes "TQ==".
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        out += kBase64Alphabet[(v >> 18) & 63];
        out += kBase64Alphabet[(v >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        const unsigned v =
            (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
        out += kBase64Alphabet[(v >> 18) & 63];
        out += kBase64Alphabet[(v >> 12) & 63];
        out += kBase64Alphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

std::optional<std::string> Base64Decode(std::string_view text)
{
    // Only whole groups of four are accepted, so unpadded text fails.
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
                // A '=' still shifts in six zero bits, so the decoded bytes keep their places in
                // the 24-bit value.
                v <<= 6;
                continue;
            }
            if (padding > 0)
                return std::nullopt;
            const std::size_t pos = kBase64Alphabet.find(c);
            if (pos == std::string_view::npos)
                return std::nullopt;
            v = (v << 6) | static_cast<unsigned>(pos);
        }
        // Bytes kept per group: three, two after one '=', one after "=="; for "TQ==" only 0x4D.
        out += static_cast<char>((v >> 16) & 0xFF);
        if (padding < 2)
            out += static_cast<char>((v >> 8) & 0xFF);
        if (padding < 1)
            out += static_cast<char>(v & 0xFF);
    }
    return out;
}

} // namespace ordalo
