#pragma once

#include <string>
#include <string_view>
#include <vector>

// What the program's message box shows and where, worked out from the call's
// caption, text and button list without a window. Text is UTF-8; the byte
// rules (the "|" and "~" separators, colour codes below 20, blanks up to
// 0x20) touch only ASCII bytes, which stand the same in UTF-8 and CP949, and
// the test of the last button's first two bytes is made on its CP949 form.
namespace ordalo {

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    bool operator==(const Rgb&) const = default;
};

struct MsgBoxCaption {
    int colorScheme = 0;
    std::string caption;
};

// "~" followed by a digit picks a colour scheme and is cut off the caption.
// Throws std::invalid_argument when a caption beginning with "~" has no
// digit as its second character.
MsgBoxCaption ParseMsgBoxCaption(std::string_view caption);

// Background of the window and its button panel for a colour scheme.
Rgb MsgBoxBackground(int colorScheme);

struct MsgBoxButtons {
    std::vector<std::string> captions; // one to five
    int cancelButton = 0;              // 1-based number of the button Esc presses, 0 for none
};

// Button captions from the "|"-separated list; a blank list gives "확 인".
MsgBoxButtons SplitMsgBoxButtons(std::string_view buttons);

// The text's lines (one to five), colour codes included; a carriage return
// separates lines as "|" does, a blank text gives "!!!".
std::vector<std::string> SplitMsgBoxLines(std::string_view text);

// A line without its codes (every byte of 20 or less), for measuring.
std::string StripCodes(std::string_view line);

// A line cut after its first `visibleBytes` bytes of text (the bytes that
// StripCodes keeps), never inside a character, and marked "…" at the end;
// its colour codes stay where they stand, the mark takes the colour of the
// text before it.
std::string CutLine(std::string_view line, std::size_t visibleBytes);

struct ColourSegment {
    int code = 1;
    std::string text;
    bool operator==(const ColourSegment&) const = default;
};

// The coloured pieces a line is drawn in, in order; none when the line holds
// nothing but a leading code.
std::vector<ColourSegment> LineSegments(std::string_view line);

// Text colour of a colour code.
Rgb CodeColour(int code);

struct MsgBoxLayout {
    int width = 0;        // of the window and of its button panel
    int clientHeight = 0; // text area plus the 35-pixel button panel
    std::vector<int> buttonLefts;
    std::vector<int> lineTops;
};

// Places the window, the buttons and the line images from the widths of the
// lines without their codes (in the window's font) and the number of buttons.
MsgBoxLayout LayoutMsgBox(const std::vector<int>& strippedLineWidths, int buttonCount);

} // namespace ordalo
