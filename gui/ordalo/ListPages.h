#pragma once

#include "gui/ordalo/FormSlot.h"

#include <optional>
#include <span>
#include <string_view>

class QFrame;
class QToolButton;
class TADOQuery;
class TDataSource;
class TRealDBGrid;
class TwCombo;
class TwDataCombo;
class TwEdit;
class TwLabel;

namespace ordalo::forms {

// The filter panel of a catalogue tab. Its group box's items, with the
// prefix each selects, are GroupItems of the tab's key.
struct FilterSlots {
    FormSlot<QFrame> panel;
    std::optional<FormSlot<TwCombo>> group; // tabs "1" and "4" only
    FormSlot<TwDataCombo> category;
    TADOQuery* OrdaloUi::*categories; // the category box's list
    TDataSource* OrdaloUi::*categorySource;
    FormSlot<TwCombo> price;
    bool timeSale; // whether the price box offers "타임세일"
    FormSlot<TwDataCombo> seller;
    FormSlot<TwCombo> find;
    FormSlot<TwEdit> edit;
    FormSlot<QToolButton> search;
    FormSlot<TwLabel> count;
};

// A page of pcDrug that lists goods: the four catalogue tabs and the
// hub-goods tab, which has a list and no filter panel.
struct ListPage {
    std::string_view tabKey; // "1" to "4"; empty for the hub-goods tab
    FormSlot<QWidget> sheet;
    const char* caption;
    int imageIndex; // in ImageList1
    TADOQuery* OrdaloUi::*list;
    TDataSource* OrdaloUi::*source;
    FormSlot<TRealDBGrid> grid;
    int rowHeight;
    std::optional<FilterSlots> filter;
};

// The list pages in page order, from page index 1 (page 0 is HOME).
std::span<const ListPage> ListPages();

} // namespace ordalo::forms
