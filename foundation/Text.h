#pragma once

#include <charconv>
#include <concepts>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

// Text helpers shared by every part of the program. Text is UTF-8 inside the
// program; what crosses to or from the outside (mall replies, catalogue files,
// the version list, zip entry names) is CP949 and is converted at that edge.
namespace ordalo {

// CP949 bytes to UTF-8. A byte sequence that is not CP949 becomes U+FFFD, so
// hostile input never stops a conversion.
std::string Cp949ToUtf8(std::string_view cp949);

// UTF-8 to CP949 bytes. A character CP949 cannot hold (or a broken UTF-8
// sequence) becomes '?'.
std::string Utf8ToCp949(std::string_view utf8);

// The length in bytes of the CP949 form of a UTF-8 text: the length the
// program's byte-counting rules use.
std::size_t Cp949Length(std::string_view utf8);

// Standard base64 (RFC 4648 alphabet, '=' padding).
std::string Base64Encode(std::string_view bytes);
// Decodes standard base64; nullopt when the text is not base64.
std::optional<std::string> Base64Decode(std::string_view text);

// Trims every byte <= 0x20 from both ends (or one end), as the program's own
// trim does.
std::string Trim(std::string_view text);
std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);

// True for an optional minus sign and one or more digits, nothing else.
bool IsWholeNumber(std::string_view text);

// True for a whole number, optionally followed by a point and digits: the
// only form in which a value is written into a statement as a number.
bool IsDecimalNumber(std::string_view text);

// A whole number (IsWholeNumber), blanks and control bytes around it
// allowed, within the range of Int; nothing for anything else ("+1", "0x10",
// "1.5", "", a number too large).
template <std::integral Int>
std::optional<Int> ReadWholeNumber(std::string_view text);

// A decimal number (IsDecimalNumber), blanks and control bytes around it
// allowed, as the double nearest to it; nothing for anything else or a
// number too large (or too small to tell from zero) for a double.
std::optional<double> ReadDecimalNumber(std::string_view text);

// The value in single quotes with every single quote inside it doubled.
std::string QuotedSql(std::string_view value);

// Every double quote doubled (for a value that stands inside a double-quoted
// pattern).
std::string DoubledDoubleQuotes(std::string_view value);

// Text as it may stand in HTML, inside a double-quoted attribute value or
// between elements: "&", "<", ">" and '"' written as character references.
std::string HtmlText(std::string_view text);

// True when both texts are equal ignoring ASCII letter case.
bool EqualsNoCase(std::string_view a, std::string_view b);

// The entry of `folder` whose name equals `name` ignoring ASCII letter case
// (an exact match wins); nullopt when there is none.
std::optional<std::filesystem::path> FindFileNoCase(const std::filesystem::path& folder,
                                                    std::string_view name);

// The path under which the program finds or makes the file `name` in
// `folder`: the existing entry whatever its letter case, else folder / name.
std::filesystem::path FileInFolder(const std::filesystem::path& folder, std::string_view name);

// True when `name` is a bare file name: not empty, no '/' or '\\', not "." or
// "..", no drive prefix and no control bytes.
bool IsBareFileName(std::string_view name);

template <std::integral Int>
std::optional<Int> ReadWholeNumber(std::string_view text)
{
    const std::string trimmed = Trim(text);
    if (!IsWholeNumber(trimmed))
        return std::nullopt;
    Int value = 0;
    const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    if (error != std::errc() || end != trimmed.data() + trimmed.size())
        return std::nullopt;
    return value;
}

} // namespace ordalo
