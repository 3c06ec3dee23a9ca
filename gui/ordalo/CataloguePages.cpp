/*
 * Finds the goods-list page of pcDrug that a page index, a tab key or a control belongs to. It
 * walks the rows of ListPages() in order and wraps each row in a CataloguePage. A CataloguePage
 * holds only pointers to the window's components and to its table row. It is therefore cheap to
 * make for each test, and every getter reads the component member afresh.
 */
#include "gui/ordalo/CataloguePages.h"

#include "gui/ordalo/Ordalo.h"

#include "platform/widgets/TRealDBGrid.h"
#include "platform/widgets/TwCombo.h"
#include "platform/widgets/TwDataCombo.h"
#include "platform/widgets/TwEdit.h"

#include <QToolButton>

namespace ordalo {
namespace {

// Returns the first page that matches, in table order, or nullopt when no row matches.
template <class Match>
std::optional<CataloguePage> findPage(const TfrmOrdalo& form, Match match)
{
    for (std::size_t at = 0; at < forms::ListPages().size(); ++at) {
        const CataloguePage page(form, at);
        if (match(page))
            return page;
    }
    return std::nullopt;
}

} // namespace

CataloguePage::CataloguePage(const OrdaloUi& ui, std::size_t at)
    : m_ui(&ui)
    , m_row(&forms::ListPages()[at])
{
}

// The pointer difference is the row's position in the table, so the third row (position 2) is page
// 3.
int CataloguePage::index() const
{
    // Page 0 is HOME; the table begins at page 1.
    return static_cast<int>(m_row - forms::ListPages().data()) + 1;
}

TwCombo* CataloguePage::group() const
{
    // Either level may be missing: the hub-goods tab has no filter at all, and a catalogue tab
    // without a group has a filter with no group slot.
    return m_row->filter && m_row->filter->group ? m_ui->*m_row->filter->group->member : nullptr;
}

TADOQuery* CataloguePage::categories() const
{
    return m_row->filter ? m_ui->*m_row->filter->categories : nullptr;
}

std::optional<CataloguePage> PageAt(const TfrmOrdalo& form, int index)
{
    return findPage(form, [index](const CataloguePage& page) { return page.index() == index; });
}

std::optional<CataloguePage> PageOfTab(const TfrmOrdalo& form, std::string_view tabKey)
{
    // An empty key matches nothing, so the hub-goods tab, whose key is empty, is never found this
    // way.
    return findPage(form, [tabKey](const CataloguePage& page) { return !tabKey.empty() && page.tabKey() == tabKey; });
}

std::optional<CataloguePage> PageOf(const TfrmOrdalo& form, const QObject* control)
{
    return findPage(form, [control](const CataloguePage& page) {
        // A null control matches nothing, even on the hub-goods tab, whose filter getters give
        // nullptr.
        const QObject* controls[] = {page.grid(),   page.group(), page.category(), page.price(),
                                     page.seller(), page.find(),  page.edit(),     page.search()};
        for (const QObject* own : controls)
            if (control && own == control)
                return true;
        return false;
    });
}

} // namespace ordalo
