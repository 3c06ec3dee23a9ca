#pragma once

#include <optional>
#include <string_view>

class QObject;
class QToolButton;
class TADOQuery;
class TfrmOrdalo;
class TRealDBGrid;
class TwCombo;
class TwDataCombo;
class TwEdit;
class TwLabel;

namespace ordalo {

// The components of one page of pcDrug that lists goods: the four catalogue
// tabs (pages 1 to 4) and the hub-goods tab (page 5, which has a list and
// nothing else: its filter members are nullptr).
struct CataloguePage {
    int index = 0;           // page index of pcDrug
    std::string_view tabKey; // "1" to "4"; empty for the hub-goods tab
    TADOQuery* list = nullptr;
    TRealDBGrid* grid = nullptr;
    TwLabel* count = nullptr;
    TwCombo* group = nullptr; // tabs 1 and 4 only
    TwDataCombo* category = nullptr;
    TADOQuery* categories = nullptr; // the category box's list
    TwCombo* price = nullptr;
    TwDataCombo* seller = nullptr;
    TwCombo* find = nullptr;
    TwEdit* edit = nullptr;
    QToolButton* search = nullptr;
};

// The list page of a page index (1 to 5); nothing for HOME and any other.
std::optional<CataloguePage> PageAt(const TfrmOrdalo& form, int index);
// The catalogue tab of a tab key ("1" to "4").
std::optional<CataloguePage> PageOfTab(const TfrmOrdalo& form, std::string_view tabKey);
// The list page that holds `control` (its grid or one of its filter
// controls); nothing for any other object.
std::optional<CataloguePage> PageOf(const TfrmOrdalo& form, const QObject* control);

} // namespace ordalo
