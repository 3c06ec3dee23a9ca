/*
 * Turns a message box call's caption, text and button list into plain data and pixel positions, so
 * the box can be laid out and tested without a window. splitPieces serves both the button list and
 * the text lines. StripCodes and CutLine skip bytes up to 20, while LineSegments starts a new
 * colour at each byte below 20. LayoutMsgBox sizes the window from widths measured on the stripped
 * lines.
 */
#include "gui/screen/MessageBoxLayout.h"

#include "foundation/Cp949.h"
#include "foundation/Strings.h"

#include <algorithm>
#include <stdexcept>

namespace ordalo {
namespace {

constexpr std::size_t kMaxPieces = 5;
constexpr int kButtonWidth = 89;
constexpr int kButtonPanelHeight = 35;
constexpr int kLineHeight = 12;

bool isColourCode(char c)
{
    return static_cast<unsigned char>(c) < 20;
}

// Splits at "|" while fewer than five pieces stand; the rest goes whole into
// the last piece, and only when it is not blank. Pieces start as `first`,
// then `later`; a blank list leaves the one piece `first`.
std::vector<std::string> splitPieces(std::string_view list, std::string_view first, bool& restSet)
{
    std::vector<std::string> pieces{std::string(first)};
    restSet = false;
    if (Trim(list).empty())
        return pieces;
    std::string_view rest = list;
    std::size_t bar;
    // Example: "a|b|c|d|e|f" splits four times to ["a","b","c","d",""], and the loop stops at five
    // pieces. The remaining "e|f" then fills the last piece.
    while ((bar = rest.find('|')) != std::string_view::npos && pieces.size() < kMaxPieces) {
        pieces.back() = std::string(rest.substr(0, bar));
        rest.remove_prefix(bar + 1);
        pieces.emplace_back();
    }
    // A trailing "|" leaves the last piece empty and restSet false: "OK|" gives ["OK",""].
    if (!Trim(rest).empty()) {
        pieces.back() = std::string(rest);
        restSet = true;
    }
    return pieces;
}

} // namespace

MsgBoxCaption ParseMsgBoxCaption(std::string_view caption)
{
    if (caption.empty() || caption.front() != '~')
        return {0, std::string(caption)};
    // A lone "~" reads as '\0' and so throws with an empty quoted part.
    const char digit = caption.size() > 1 ? caption[1] : '\0';
    if (digit < '0' || digit > '9') {
        // Name the whole character (a Hangul one spans several bytes).
        std::size_t end = 2;
        // Continuation bytes (10xxxxxx) are skipped so the quoted character is whole. For a
        // three-byte Hangul letter, end goes from 2 to 4 and substr(1, 3) takes all three bytes.
        while (end < caption.size() && (static_cast<unsigned char>(caption[end]) & 0xC0) == 0x80)
            ++end;
        throw std::invalid_argument("메시지 상자의 색 구성 번호가 숫자가 아닙니다: '"
                                    + std::string(caption.substr(1, end - 1)) + "'");
    }
    // Example: "~3Title" gives scheme 3 and the caption "Title".
    return {digit - '0', std::string(caption.substr(2))};
}

Rgb MsgBoxBackground(int colorScheme)
{
    switch (colorScheme) {
    case 1: return {249, 236, 236};
    case 2: return {245, 249, 236};
    case 3: return {236, 249, 242};
    case 4: return {236, 239, 249};
    case 5: return {249, 236, 249};
    // Scheme 0 (a caption without "~") and the digits 6 to 9 all fall here.
    default: return {245, 241, 231};
    }
}

MsgBoxButtons SplitMsgBoxButtons(std::string_view buttons)
{
    bool restSet = false;
    MsgBoxButtons result{splitPieces(buttons, "확 인", restSet), 0};
    // Only the last caption is looked at, and only when the list filled it.
    static const std::string cancelMark = Utf8ToCp949("취");
    // Example: a list whose last caption begins with the cancel character, after two others, gives
    // cancelButton 3. The same caption placed first gives none, since only the last is tested.
    if (restSet && Utf8ToCp949(result.captions.back()).compare(0, cancelMark.size(), cancelMark) == 0)
        result.cancelButton = static_cast<int>(result.captions.size());
    return result;
}

std::vector<std::string> SplitMsgBoxLines(std::string_view text)
{
    std::string lines(text);
    // Carriage returns become separators first, so "a\r\nb" splits into "a" and "\nb". The line
    // feed stays in the second line, where it counts as a code byte.
    std::replace(lines.begin(), lines.end(), '\r', '|');
    bool restSet = false;
    return splitPieces(lines, "!!!", restSet);
}

std::string StripCodes(std::string_view line)
{
    std::string stripped;
    stripped.reserve(line.size());
    for (const char c : line)
        if (static_cast<unsigned char>(c) > 20)
            stripped += c;
    return stripped;
}

std::string CutLine(std::string_view line, std::size_t visibleBytes)
{
    std::size_t end = 0;
    std::size_t seen = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto byte = static_cast<unsigned char>(line[i]);
        if (byte <= 20)
            continue;
        const bool continues = (byte & 0xC0) == 0x80;
        // The cut happens only at a lead byte, so a character begun before the limit is kept
        // whole. With limit 1 and a three-byte letter followed by "x", seen reaches 3 and the cut
        // falls after the letter.
        if (seen >= visibleBytes && !continues)
            break;
        ++seen;
        end = i + 1;
    }
    // Codes after the last kept byte go with the tail, and those before it stay. The mark is added
    // even when nothing was cut.
    return std::string(line.substr(0, end)) + "…";
}

std::vector<ColourSegment> LineSegments(std::string_view line)
{
    std::vector<ColourSegment> segments;
    ColourSegment current;
    // A leading code sets the first segment's colour instead of opening an empty segment; without
    // one, the first segment has code 1.
    if (!line.empty() && isColourCode(line.front())) {
        current.code = static_cast<unsigned char>(line.front());
        line.remove_prefix(1);
    }
    if (line.empty())
        return segments;
    for (const char c : line) {
        // Each later code closes the current segment, even an empty one: "\x02a\x03\x04b" gives
        // (2,"a"), (3,""), (4,"b").
        if (isColourCode(c)) {
            segments.push_back(std::move(current));
            current = ColourSegment{static_cast<unsigned char>(c), {}};
        } else {
            current.text += c;
        }
    }
    segments.push_back(std::move(current));
    return segments;
}

Rgb CodeColour(int code)
{
    switch (code) {
    case 2: return {128, 0, 0};
    case 3: return {0, 128, 0};
    case 4: return {128, 128, 0};
    case 5: return {0, 0, 128};
    case 6: return {128, 0, 128};
    case 7: return {0, 128, 128};
    case 8: return {128, 128, 128};
    case 9: return {192, 192, 192};
    case 10: return {255, 0, 0};
    case 11: return {0, 255, 0};
    case 12: return {255, 255, 0};
    case 14: return {0, 0, 255};
    case 15: return {255, 0, 255};
    case 16: return {0, 255, 255};
    case 17: return {255, 255, 255};
    // Codes 0, 1, 13, 18 and 19 are drawn black, as is any other number.
    default: return {0, 0, 0};
    }
}

MsgBoxLayout LayoutMsgBox(const std::vector<int>& strippedLineWidths, int buttonCount)
{
    const int lineCount = static_cast<int>(strippedLineWidths.size());
    const int widest =
        strippedLineWidths.empty() ? 0 : *std::max_element(strippedLineWidths.begin(), strippedLineWidths.end());
    // The picture's left edge 10 and its width 32 stand before the text.
    const int textWidth = widest + 42;
    MsgBoxLayout layout;
    // Example: a widest line of 200 and two buttons give max(242, 198, 300) = 300, so the minimum
    // width wins.
    layout.width = std::max({textWidth, (kButtonWidth + 10) * buttonCount, 300});
    // The picture's top 10, its height 32 and 10 below it at the least.
    const int textArea = std::max((kLineHeight + 5) * lineCount + 20, 52);
    layout.clientHeight = kButtonPanelHeight + textArea;

    // The gaps are equal, one before each button and one after the last. Width 300 with two
    // buttons gives a gap of (300 - 178) / 3 = 40, and lefts 40 and 169.
    const int buttonGap = (layout.width - kButtonWidth * buttonCount) / (buttonCount + 1);
    for (int i = 1; i <= buttonCount; ++i)
        layout.buttonLefts.push_back((i - 1) * kButtonWidth + i * buttonGap);

    // Lines are spread evenly below a 10-pixel top margin. Two lines give a text area of 54 and a
    // lineGap of (89 - 35 - 24 - 20) / 3 = 3, so the tops are 13 and 28.
    const int lineGap = (layout.clientHeight - kButtonPanelHeight - kLineHeight * lineCount - 20) / (lineCount + 1);
    for (int i = 1; i <= lineCount; ++i)
        layout.lineTops.push_back((i - 1) * kLineHeight + i * lineGap + 10);
    return layout;
}

} // namespace ordalo
