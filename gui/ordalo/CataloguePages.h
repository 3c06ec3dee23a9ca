#pragma once

#include "gui/ordalo/ListPages.h"

#include <cstddef>
#include <optional>
#include <string_view>

class QObject;
class TfrmOrdalo;

namespace ordalo {

// One page of pcDrug that lists goods, on the window's components: the four
// catalogue tabs (pages 1 to 4) and the hub-goods tab (page 5, which has a
// list and nothing else: its filter components are nullptr). It reads its
// row of the list pages' table, the one description of each page.
class CataloguePage {
public:
    CataloguePage(const OrdaloUi& ui, std::size_t at);

    // The page index of pcDrug.
    int index() const;
    // "1" to "4"; empty for the hub-goods tab.
    std::string_view tabKey() const { return m_row->tabKey; }
    TADOQuery* list() const { return m_ui->*m_row->list; }
    TRealDBGrid* grid() const { return m_ui->*m_row->grid.member; }
    TwLabel* count() const { return filter(&forms::FilterSlots::count); }
    TwCombo* group() const; // tabs 1 and 4 only
    TwDataCombo* category() const { return filter(&forms::FilterSlots::category); }
    TADOQuery* categories() const; // the category box's list
    TwCombo* price() const { return filter(&forms::FilterSlots::price); }
    TwDataCombo* seller() const { return filter(&forms::FilterSlots::seller); }
    TwCombo* find() const { return filter(&forms::FilterSlots::find); }
    TwEdit* edit() const { return filter(&forms::FilterSlots::edit); }
    QToolButton* search() const { return filter(&forms::FilterSlots::search); }

private:
    template <class T>
    T* filter(FormSlot<T> forms::FilterSlots::*slot) const
    {
        return m_row->filter ? m_ui->*((*m_row->filter).*slot).member : nullptr;
    }

    const OrdaloUi* m_ui;
    const forms::ListPage* m_row;
};

// The list page of a page index (1 to 5); nothing for HOME and any other.
std::optional<CataloguePage> PageAt(const TfrmOrdalo& form, int index);
// The catalogue tab of a tab key ("1" to "4").
std::optional<CataloguePage> PageOfTab(const TfrmOrdalo& form, std::string_view tabKey);
// The list page that holds `control` (its grid or one of its filter
// controls); nothing for any other object.
std::optional<CataloguePage> PageOf(const TfrmOrdalo& form, const QObject* control);

} // namespace ordalo
