#include "ordering/window/CataloguePages.h"

#include "ordering/window/Ordalo.h"
#include "platform/widgets/TRealDBGrid.h"
#include "platform/widgets/TwCombo.h"
#include "platform/widgets/TwDataCombo.h"
#include "platform/widgets/TwEdit.h"

#include <QToolButton>

#include <array>

namespace ordalo {
namespace {

struct PageMembers {
    std::string_view tabKey;
    TADOQuery* TfrmOrdalo::*list;
    TRealDBGrid* TfrmOrdalo::*grid;
    TwLabel* TfrmOrdalo::*count;
    TwCombo* TfrmOrdalo::*group;
    TwDataCombo* TfrmOrdalo::*category;
    TADOQuery* TfrmOrdalo::*categories;
    TwCombo* TfrmOrdalo::*price;
    TwDataCombo* TfrmOrdalo::*seller;
    TwCombo* TfrmOrdalo::*find;
    TwEdit* TfrmOrdalo::*edit;
    QToolButton* TfrmOrdalo::*search;
};

using F = TfrmOrdalo;

// By page index, from page 1.
const std::array<PageMembers, 5> kPages = {{
    {"1", &F::sqlMain, &F::rgList, &F::lbCount, &F::cmbItem0, &F::cmbItem1, &F::sqlCTG, &F::cmbPrice, &F::cmbSeller,
     &F::cmbFind, &F::edItem, &F::btSearch},
    {"2", &F::sqlEtc, &F::rgList1, &F::lbCount1, nullptr, &F::cmbItem3, &F::sqlCTG1, &F::cmbPrice1, &F::cmbSeller1,
     &F::cmbFind1, &F::edItem1, &F::btSearch1},
    {"3", &F::sqlOtc, &F::rgList2, &F::lbCount2, nullptr, &F::cmbItem5, &F::sqlCTG2, &F::cmbPrice2, &F::cmbSeller2,
     &F::cmbFind2, &F::edItem2, &F::btSearch2},
    {"4", &F::sqlESC, &F::rgList3, &F::lbCount3, &F::cmbItem2, &F::cmbItem7, &F::sqlCTG, &F::cmbPrice3, &F::cmbSeller3,
     &F::cmbFind3, &F::edItem3, &F::btSearch3},
    {"", &F::sqlMono, &F::rgMono, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
}};

template <class T>
T* member(const TfrmOrdalo& form, T* TfrmOrdalo::*slot)
{
    return slot ? form.*slot : nullptr;
}

CataloguePage resolve(const TfrmOrdalo& form, std::size_t at)
{
    const PageMembers& members = kPages[at];
    CataloguePage page;
    page.index = static_cast<int>(at) + 1;
    page.tabKey = members.tabKey;
    page.list = member(form, members.list);
    page.grid = member(form, members.grid);
    page.count = member(form, members.count);
    page.group = member(form, members.group);
    page.category = member(form, members.category);
    page.categories = member(form, members.categories);
    page.price = member(form, members.price);
    page.seller = member(form, members.seller);
    page.find = member(form, members.find);
    page.edit = member(form, members.edit);
    page.search = member(form, members.search);
    return page;
}

template <class Match>
std::optional<CataloguePage> findPage(const TfrmOrdalo& form, Match match)
{
    for (std::size_t at = 0; at < kPages.size(); ++at) {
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
