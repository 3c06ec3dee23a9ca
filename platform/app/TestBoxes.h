#pragma once

#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

// One box the program asked to show: the program's message box, the plain
// message dialog or the error dialog.
struct ShownBox {
    enum class Kind { MessageBox, PlainMessage, ErrorDialog };
    Kind kind = Kind::MessageBox;
    std::string caption;              // the window title (without a colour-scheme prefix)
    std::string text;                 // the text as passed
    std::vector<std::string> lines;   // message box: its lines, colour codes included
    std::vector<std::string> buttons; // the captions on its buttons
    int cancelButton = 0;             // message box: the button Esc presses, 0 for none
    int colorScheme = 0;              // message box: the scheme of its caption
    int icon = 0;                     // message box: the picture number passed
};

namespace ordalo {

// What every box consults before it shows itself. Empty in a normal run:
// only a TestBoxes sets it.
using BoxAnswerer = std::function<int(const ShownBox&)>;
const BoxAnswerer& TestBoxAnswerer();

} // namespace ordalo

// For tests only; nothing in the program makes one. While it lives no box is
// shown: each is recorded in Shown and answered with the next of Answers
// (a button number; 1, the default button, once none is left).
class TestBoxes {
public:
    explicit TestBoxes(std::initializer_list<int> answers = {});
    ~TestBoxes();
    TestBoxes(const TestBoxes&) = delete;
    TestBoxes& operator=(const TestBoxes&) = delete;

    std::deque<int> Answers;
    std::vector<ShownBox> Shown;

private:
    ordalo::BoxAnswerer m_previous;
};

// For tests only: while it lives, boxes are shown for real again, also
// inside a TestBoxes; the TestBoxes takes over again when it goes.
class RealBoxes {
public:
    RealBoxes();
    ~RealBoxes();
    RealBoxes(const RealBoxes&) = delete;
    RealBoxes& operator=(const RealBoxes&) = delete;

private:
    ordalo::BoxAnswerer m_previous;
};
