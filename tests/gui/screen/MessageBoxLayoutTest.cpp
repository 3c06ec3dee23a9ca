/*
 * Tests the font-free part of the message box: splitting text into lines, splitting lines into
 * colour segments, splitting the button list, placing window, lines and buttons, and cutting
 * over-wide lines. The table test runs each row through SplitMsgBoxLines, then LineSegments and
 * StripCodes with a fixed-width measure, then SplitMsgBoxButtons and LayoutMsgBox, and compares
 * every stage. The other tests cover the caption's '~' and digit colour prefix, the error raised
 * when the digit is missing, and CutLine.
 */
#include "gui/screen/MessageBoxLayout.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace std::string_literals;
using ordalo::ColourSegment;

namespace {

// Stands in for the window's font: 7 pixels a single-byte character, 13 a
// Hangul one, so the numbers do not hang on installed fonts.
int measure(const std::string& text)
{
    // Bytes below 0x80 count 7 pixels, a UTF-8 lead byte counts 13, and continuation bytes
    // (10xxxxxx) add nothing, so "가", three bytes, measures 13 and forty of them measure 520.
    int width = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80)
            width += 7;
        else if ((byte & 0xC0) != 0x80)
            width += 13;
    }
    return width;
}

// A line as the segments it is drawn in: "code[text] code[text]".
std::string drawn(const std::string& line)
{
    std::string out;
    // Each segment prints as its colour code and bracketed text, with blanks between segments; no
    // segments give an empty string, as in the trailing-bar row.
    for (const ColourSegment& segment : ordalo::LineSegments(line))
        out += (out.empty() ? "" : " ") + std::to_string(segment.code) + "[" + segment.text + "]";
    return out;
}

std::string repeated(const std::string& piece, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

// One row of the layout table; every field after buttons is an expected output.
struct LayoutCase {
    const char* name;
    std::string text;
    std::string buttons;
    std::vector<std::string> lines; // as drawn()
    std::vector<std::string> captions;
    // Number of the button Esc presses, or 0 when there is none; the rows set it only when the
    // last caption begins with 취.
    int cancelButton;
    int width;
    // Window height below the title bar: one line gives 87, two give 89 and five give 140.
    int clientHeight;
    // Left edges of the 89-pixel buttons; a lone button in a 300-pixel window sits at (300 - 89) /
    // 2 = 105, rounded down.
    std::vector<int> buttonLefts;
    std::vector<int> lineTops;
};

const std::vector<LayoutCase>& layoutCases()
{
    // Per the rows, a blank or code-only text is drawn as the one line "!!!" in colour 1, and an
    // empty or blank button list becomes one "확 인" button.
    static const std::vector<LayoutCase> cases = {
        {"exit question",
         "프로그램을 종료하시겠습니까?",
         "예|아니요",
         {"1[프로그램을 종료하시겠습니까?]"},
         {"예", "아니요"},
         0,
         300,
         87,
         {40, 169},
         {20}},
        {"blank text and button list", "", "   ", {"1[!!!]"}, {"확 인"}, 0, 300, 87, {105}, {20}},
        {"last caption beginning with 취 cancels",
         "삭제할까요?",
         "예|아니요|취소",
         {"1[삭제할까요?]"},
         {"예", "아니요", "취소"},
         3,
         300,
         87,
         {8, 105, 202},
         {20}},
        {"only the last caption is looked at", "x", "취소|예", {"1[x]"}, {"취소", "예"}, 0, 300, 87, {40, 169}, {20}},
        {"captions are not trimmed", "x", "예| 취소", {"1[x]"}, {"예", " 취소"}, 0, 300, 87, {40, 169}, {20}},
        {"trailing blank stays on the cancel caption",
         "x",
         "확인|취소 ",
         {"1[x]"},
         {"확인", "취소 "},
         2,
         300,
         87,
         {40, 169},
         {20}},
        {"six captions leave the rest on the fifth",
         "x",
         "a|b|c|d|e|f",
         {"1[x]"},
         {"a", "b", "c", "d", "e|f"},
         0,
         495,
         87,
         {8, 105, 202, 299, 396},
         {20}},
        {"a list ending in a bar still counts the button",
         "x",
         "예|",
         {"1[x]"},
         {"예", ""},
         0,
         300,
         87,
         {40, 169},
         {20}},
        {"bar separates lines", "a|b", "", {"1[a]", "1[b]"}, {"확 인"}, 0, 300, 89, {105}, {13, 28}},
        {"carriage return separates lines", "a\rb", "", {"1[a]", "1[b]"}, {"확 인"}, 0, 300, 89, {105}, {13, 28}},
        {"CRLF makes the later line red", "a\r\nb", "", {"1[a]", "10[b]"}, {"확 인"}, 0, 300, 89, {105}, {13, 28}},
        {"trailing bar gives an empty line", "a|", "", {"1[a]", ""}, {"확 인"}, 0, 300, 89, {105}, {13, 28}},
        {"seven lines keep the rest on the fifth",
         "1|2|3|4|5|6|7",
         "",
         {"1[1]", "1[2]", "1[3]", "1[4]", "1[5|6|7]"},
         {"확 인"},
         0,
         300,
         140,
         {105},
         {14, 30, 46, 62, 78}},
        {"codes colour a line, a zero byte included",
         "\x0a홍길동\0님, 주문할까요?"s,
         "",
         {"10[홍길동] 0[님, 주문할까요?]"},
         {"확 인"},
         0,
         300,
         87,
         {105},
         {20}},
        {"text before the first code is black",
         "abc\x0c"
         "def",
         "",
         {"1[abc] 12[def]"},
         {"확 인"},
         0,
         300,
         87,
         {105},
         {20}},
        {"a line of a code alone draws nothing", "\x0a|x", "", {"", "1[x]"}, {"확 인"}, 0, 300, 89, {105}, {13, 28}},
        {"a text of codes alone is blank", "\x0a\x05 ", "", {"1[!!!]"}, {"확 인"}, 0, 300, 87, {105}, {20}},
        {"byte 20 is no code but is not measured",
         "a\x14"
         "b",
         "",
         {"1[a\x14"
          "b]"},
         {"확 인"},
         0,
         300,
         87,
         {105},
         {20}},
        {"more than twenty segments still draw",
         repeated("\x02"
                  "a",
                  25),
         "",
         {repeated(" 2[a]", 25).substr(1)},
         {"확 인"},
         0,
         300,
         87,
         {105},
         {20}},
        {"a long line widens the window",
         repeated("가", 40),
         "",
         {"1[" + repeated("가", 40) + "]"},
         {"확 인"},
         0,
         562,
         87,
         {236},
         {20}},
    };
    return cases;
}

} // namespace

TEST(MessageBoxLayoutTest, SplitsColoursAndPlacesAsTheTableSays)
{
    for (const LayoutCase& c : layoutCases()) {
        SCOPED_TRACE(c.name);
        // Widths are measured after StripCodes, so colour codes take no room in the layout.
        const std::vector<std::string> lines = ordalo::SplitMsgBoxLines(c.text);
        std::vector<std::string> drawnLines;
        std::vector<int> widths;
        for (const std::string& line : lines) {
            drawnLines.push_back(drawn(line));
            widths.push_back(measure(ordalo::StripCodes(line)));
        }
        EXPECT_EQ(drawnLines, c.lines);

        const ordalo::MsgBoxButtons buttons = ordalo::SplitMsgBoxButtons(c.buttons);
        EXPECT_EQ(buttons.captions, c.captions);
        EXPECT_EQ(buttons.cancelButton, c.cancelButton);

        // Only the widths and the button count reach the layout. For example, forty Hangul
        // characters measure 520, the window widens to 562, and the lone button sits at (562 - 89)
        // / 2 = 236.
        const ordalo::MsgBoxLayout layout = ordalo::LayoutMsgBox(widths, static_cast<int>(buttons.captions.size()));
        EXPECT_EQ(layout.width, c.width);
        EXPECT_EQ(layout.clientHeight, c.clientHeight);
        EXPECT_EQ(layout.buttonLefts, c.buttonLefts);
        EXPECT_EQ(layout.lineTops, c.lineTops);
    }
}

TEST(MessageBoxLayoutTest, CaptionPrefixPicksTheColourScheme)
{
    struct Case {
        std::string caption;
        int scheme;
        std::string shown;
        ordalo::Rgb background;
    };
    // Background of scheme 0, which the rows also expect for scheme 8.
    const ordalo::Rgb scheme0{245, 241, 231};
    // '~' and a digit at the very start pick the scheme and are removed from the shown caption;
    // "~5" leaves an empty caption, and "a~3" stays plain text with scheme 0.
    const std::vector<Case> cases = {
        {"~3확인", 3, "확인", {236, 249, 242}}, {"~8확인", 8, "확인", scheme0}, {"~5", 5, "", {249, 236, 249}},
        {"확인", 0, "확인", scheme0},           {"a~3", 0, "a~3", scheme0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        const ordalo::MsgBoxCaption parsed = ordalo::ParseMsgBoxCaption(c.caption);
        EXPECT_EQ(parsed.colorScheme, c.scheme);
        EXPECT_EQ(parsed.caption, c.shown);
        EXPECT_EQ(ordalo::MsgBoxBackground(parsed.colorScheme), c.background);
    }
}

TEST(MessageBoxLayoutTest, CaptionPrefixWithoutDigitIsAnError)
{
    // The error names the whole character in place of the digit.
    const std::pair<std::string, std::string> cases[] = {
        {"~x확인", "'x'"}, {"~", "''"}, {"~ 3", "' '"}, {"~한글", "'한'"}};
    // Each caption must throw std::invalid_argument whose message ends with the quoted character
    // after '~'. For "~한글" that is a whole multi-byte character, and for a bare "~" the quotes are
    // empty.
    for (const auto& [caption, named] : cases) {
        SCOPED_TRACE(caption);
        try {
            ordalo::ParseMsgBoxCaption(caption);
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& error) {
            const std::string text = error.what();
            EXPECT_EQ(text.substr(text.size() - named.size()), named) << text;
        }
    }
}

// A line too wide for the screen is cut after the text that fits: its codes
// stay, no character is split, and "…" takes the colour of the text before.
TEST(MessageBoxLayoutTest, CutLineKeepsCodesAndWholeCharacters)
{
    const struct {
        const char* name;
        std::string line;
        std::size_t visibleBytes;
        std::string expected;
    } cases[] = {
        {"plain text", "abcdef", 3, "abc…"},
        {"codes before and inside", "\012ab\005cd", 3, "\012ab\005c…"},
        {"a code right after the cut", "abc\012def", 3, "abc…"},
        {"Hangul whole", "재고부족", 6, "재고…"},
        {"a cut inside a character keeps it whole", "재고부족", 4, "재고…"},
        {"nothing kept", "\012abc", 0, "…"},
        {"a code of 20 counts as no text", "a\024bc", 2, "a\024b…"},
        {"more than the line", "ab", 10, "ab…"},
    };
    // visibleBytes counts text bytes, not codes. With 3, "\012ab\005cd" keeps a, b, c and both
    // codes, while a code with no text after the cut is dropped. Four bytes into "재고부족", three
    // bytes each, keep "재고".
    for (const auto& c : cases)
        EXPECT_EQ(ordalo::CutLine(c.line, c.visibleBytes), c.expected) << c.name;
}
