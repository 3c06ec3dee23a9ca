#include "gui/ordalo/CataloguePages.h"

#include "gui/ordalo/ListPages.h"
#include "gui/ordalo/Ordalo.h"
#include "platform/widgets/TRealDBGrid.h"
#include "platform/widgets/TwCombo.h"
#include "platform/widgets/TwDataCombo.h"
#include "platform/widgets/TwEdit.h"

#include <QToolButton>

#include <optional>

namespace ordalo {
namespace {

template <class T>
T* member(const TfrmOrdalo& form, const std::optional<FormSlot<T>>& slot)
{
    return slot ? form.*slot->member : nullptr;
}

CataloguePage resolve(const TfrmOrdalo& form, std::size_t at)
{
    const forms::ListPage& design = forms::ListPages()[at];
    CataloguePage page;
    page.index = static_cast<int>(at) + 1;
    page.tabKey = design.tabKey;
    page.list = form.*design.list;
    page.grid = form.*design.grid.member;
    if (const std::optional<forms::FilterSlots>& filter = design.filter) {
        page.count = form.*filter->count.member;
        page.group = member(form, filter->group);
        page.category = form.*filter->category.member;
        page.categories = form.*filter->categories;
        page.price = form.*filter->price.member;
        page.seller = form.*filter->seller.member;
        page.find = form.*filter->find.member;
        page.edit = form.*filter->edit.member;
        page.search = form.*filter->search.member;
    }
    return page;
}

template <class Match>
std::optional<CataloguePage> findPage(const TfrmOrdalo& form, Match match)
{
    for (std::size_t at = 0; at < forms::ListPages().size(); ++at) {
        const CataloguePage page = resolve(form, at);
        if (match(page))
            return page;
    }
    return std::nullopt;
}

} // namespace

std::optional<CataloguePage> PageAt(const TfrmOrdalo& form, int index)
{
    return findPage(form, [index](const CataloguePage& page) { return page.index == index; });
}

std::optional<CataloguePage> PageOfTab(const TfrmOrdalo& form, std::string_view tabKey)
{
    return findPage(form, [tabKey](const CataloguePage& page) { return !tabKey.empty() && page.tabKey == tabKey; });
}

std::optional<CataloguePage> PageOf(const TfrmOrdalo& form, const QObject* control)
{
    return findPage(form, [control](const CataloguePage& page) {
        const QObject* controls[] = {page.grid,   page.group, page.category, page.price,
                                     page.seller, page.find,  page.edit,     page.search};
        for (const QObject* own : controls)
            if (control && own == control)
                return true;
        return false;
    });
}

} // namespace ordalo
