#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

class QLineEdit;
class QWidget;
class TPageControl;
class TRealDBGrid;

namespace ordalo::test {

// What a pharmacist does and sees on the real widgets, through Qt Test's
// input helpers.

// A wait of the road that ran past its bound.
class RoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Handles events until `done` holds; throws RoadError naming `what` once
// `seconds` have passed (a bound against a hang, never a measure).
void waitUntil(const std::function<bool()>& done, const std::string& what, int seconds = 60);

// One row of a grid as it shows it: the text of each visible column by its title.
using ShownRow = std::map<std::string, std::string>;
std::vector<ShownRow> shownRows(const TRealDBGrid& grid);

// A left click, or a double click, on the cell of a row in the column of that title.
void clickCell(TRealDBGrid& grid, int row, const std::string& title);
void doubleClickCell(TRealDBGrid& grid, int row, const std::string& title);

// A click on the tab of a page.
void chooseTab(TPageControl& pages, int index);

// A left click in the middle of a widget.
void click(QWidget& widget);

// Clicks into the edit, selects what it holds and types `text` over it
// (Hangul as the input method gives it).
void typeInto(QLineEdit& edit, const std::string& text);

} // namespace ordalo::test
