/*
 * Builds a filter panel above the list of each list page that has filter slots, with boxes at
 * fixed positions in two rows. Each panel goes first in the page's vertical layout, so
 * BuildCatalogue must have given the sheet its QVBoxLayout and grid beforehand. Components are
 * made through MakeComponent, so each lands in its OrdaloUi member, where the handlers find it
 * through CataloguePage.
 */
#include "gui/ordalo/FormSlot.h"
#include "gui/ordalo/ListPages.h"
#include "gui/ordalo/OrdaloLayout.h"
#include "gui/ordalo/OrdaloLook.h"
#include "ordering/GoodsListStatements.h"
#include "platform/widgets/TwCombo.h"
#include "platform/widgets/TwDataCombo.h"
#include "platform/widgets/TwEdit.h"
#include "platform/widgets/TwLabel.h"

#include <QFrame>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ordalo::forms {
namespace {

// An item of a fixed list and the value kept beside it.
using Items = std::vector<std::pair<const char*, const char*>>;

// Pages without a time sale get only two price items; the value kept beside each item is its own
// text.
const Items kPrices1 = {{"전체가격", "전체가격"}, {"특가", "특가"}};
const Items kPrices = {{"전체가격", "전체가격"}, {"특가", "특가"}, {"타임세일", "타임세일"}};
const Items kFinds = {{"약품명검색", "약품명검색"}, {"제조사검색", "제조사검색"}};

// Two rows of 22-high boxes at 9 and 38 fit the 69-high panel: the second row ends at 60, leaving
// 9 below, the same margin as above the first row.
constexpr int kPanelHeight = 69;
constexpr int kRow1 = 9;
constexpr int kRow2 = 38;
constexpr int kBoxHeight = 22;

TwCombo* makeFixedBox(OrdaloUi& ui, FormSlot<TwCombo> slot, QWidget* panel, const Items& items, const QRect& at)
{
    TwCombo* box = MakeComponent(ui, slot, panel);
    for (const auto& [text, value] : items)
        box->AddItem(text, value);
    box->setGeometry(at);
    return box;
}

TwDataCombo* makeDataBox(OrdaloUi& ui, FormSlot<TwDataCombo> slot, QWidget* panel, TDataSource* source,
                         const char* field, const QRect& at)
{
    TwDataCombo* box = MakeComponent(ui, slot, panel);
    box->SetListSource(source);
    box->SetListField(field);
    box->setGeometry(at);
    return box;
}

void buildPanel(OrdaloUi& ui, const ListPage& tab, const FilterSlots& design)
{
    QWidget* page = ui.*tab.sheet.member;
    QFrame* panel = MakeComponent(ui, design.panel, page);
    panel->setFixedHeight(kPanelHeight);
    look::StylePanel(panel, look::kPanel);
    panel->setFont(look::Dotum(12));
    // The cast relies on the sheet's layout being a QVBoxLayout; inserting at 0 puts the panel
    // above the grid added earlier.
    static_cast<QVBoxLayout*>(page->layout())->insertWidget(0, panel);

    // First row: group (tabs 1 and 4), category, price and supplier.
    int left = 8;
    // left moves on by each box's width plus 4, so the category box starts at 132 with a group and
    // at 8 without one.
    if (design.group) {
        TwCombo* group = MakeComponent(ui, *design.group, panel);
        for (const GroupItem& item : GroupItems(tab.tabKey))
            group->AddItem(item.text, item.value);
        group->setGeometry(left, kRow1, 120, kBoxHeight);
        left += 124;
    }
    // Each panel names its own category source, while every supplier box below shares dsSeller.
    makeDataBox(ui, design.category, panel, ui.*design.categorySource, "CTG_NM", QRect(left, kRow1, 170, kBoxHeight));
    left += 174;
    makeFixedBox(ui, design.price, panel, design.timeSale ? kPrices : kPrices1, QRect(left, kRow1, 100, kBoxHeight));
    left += 104;
    makeDataBox(ui, design.seller, panel, ui.dsSeller, "Name", QRect(left, kRow1, 170, kBoxHeight));

    // Second row: what to search for, the search text and button, the count.
    makeFixedBox(ui, design.find, panel, kFinds, QRect(8, kRow2, 100, kBoxHeight));
    TwEdit* edit = MakeComponent(ui, design.edit, panel);
    edit->setGeometry(112, kRow2, 220, kBoxHeight);
    edit->SetColor(Qt::white);
    // A longer text would not run as a search (edItemInputRejected).
    edit->setMaxLength(kMaxSearchChars);
    QToolButton* search = MakeComponent(ui, design.search, panel);
    search->setText(QStringLiteral("검  색"));
    search->setGeometry(336, kRow2, 64, kBoxHeight);
    search->setCursor(Qt::PointingHandCursor);

    // Captions sit 3 lower than the second row's boxes, which centres the 16-high text on the
    // 22-high boxes.
    look::Caption(panel, "전체 상품   ", QRect(416, kRow2 + 3, 64, 16));
    TwLabel* count = MakeComponent(ui, design.count, panel);
    count->setGeometry(480, kRow2 + 3, 56, 16);
    count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    count->setFont(look::Dotum(12, true));
    count->SetCaption("0");
    look::Caption(panel, "품목", QRect(540, kRow2 + 3, 30, 16));
}

} // namespace

void BuildFilterPanels(OrdaloUi& ui)
{
    // Pages without filter slots, such as the hub-goods tab, get no panel.
    for (const ListPage& tab : ListPages())
        if (tab.filter)
            buildPanel(ui, tab, *tab.filter);
}

} // namespace ordalo::forms
