#include "forms/ordering/FormSlot.h"
#include "forms/ordering/OrdaloLayout.h"
#include "forms/ordering/OrdaloLook.h"
#include "ordering/GoodsListStatements.h"
#include "platform/app/Dialogs.h"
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

const Items kGroups1 = {{"전체상품", "전체"},       {"처방의약품", "처방의약품"}, {"일반의약품", "일반의약품"},
                        {"건강식품", "건강식품"},   {"의료기기", "의료기기"},     {"화장유아용품", "화장유아용품"},
                        {"화장품", "화장품"},       {"잡화", "잡화"},             {"소모품", "소모품"}};
const Items kGroups4 = {{"전체상품", "전체"}, {"건강식품", "건강식품"},         {"의료기기", "의료기기"},
                        {"화장유아용품", "화장유아용품"}, {"화장품", "화장품"}, {"잡화", "잡화"},
                        {"소모품", "소모품"}};
const Items kPrices1 = {{"전체가격", "전체가격"}, {"특가", "특가"}};
const Items kPrices = {{"전체가격", "전체가격"}, {"특가", "특가"}, {"타임세일", "타임세일"}};
const Items kFinds = {{"약품명검색", "약품명검색"}, {"제조사검색", "제조사검색"}};

// The controls of one catalogue tab's filter panel.
struct FilterPanel {
    QWidget* OrdaloUi::*page;
    FormSlot<QFrame> panel;
    std::optional<FormSlot<TwCombo>> group;
    const Items* groups;
    FormSlot<TwDataCombo> category;
    TDataSource* OrdaloUi::*categories;
    FormSlot<TwCombo> price;
    const Items* prices;
    FormSlot<TwDataCombo> seller;
    FormSlot<TwCombo> find;
    FormSlot<TwEdit> edit;
    FormSlot<QToolButton> search;
    FormSlot<TwLabel> count;
};

const FilterPanel kPanels[] = {
    {&OrdaloUi::tsMain, ORDALO_COMPONENT(pnlHead1), ORDALO_COMPONENT(cmbItem0), &kGroups1, ORDALO_COMPONENT(cmbItem1),
     &OrdaloUi::dsCTG, ORDALO_COMPONENT(cmbPrice), &kPrices1, ORDALO_COMPONENT(cmbSeller), ORDALO_COMPONENT(cmbFind),
     ORDALO_COMPONENT(edItem), ORDALO_COMPONENT(btSearch), ORDALO_COMPONENT(lbCount)},
    {&OrdaloUi::tsEtc, ORDALO_COMPONENT(Panel1), std::nullopt, nullptr, ORDALO_COMPONENT(cmbItem3), &OrdaloUi::dsCTG1,
     ORDALO_COMPONENT(cmbPrice1), &kPrices, ORDALO_COMPONENT(cmbSeller1), ORDALO_COMPONENT(cmbFind1),
     ORDALO_COMPONENT(edItem1), ORDALO_COMPONENT(btSearch1), ORDALO_COMPONENT(lbCount1)},
    {&OrdaloUi::tsGen, ORDALO_COMPONENT(Panel2), std::nullopt, nullptr, ORDALO_COMPONENT(cmbItem5), &OrdaloUi::dsCTG2,
     ORDALO_COMPONENT(cmbPrice2), &kPrices, ORDALO_COMPONENT(cmbSeller2), ORDALO_COMPONENT(cmbFind2),
     ORDALO_COMPONENT(edItem2), ORDALO_COMPONENT(btSearch2), ORDALO_COMPONENT(lbCount2)},
    {&OrdaloUi::tsEsc, ORDALO_COMPONENT(Panel3), ORDALO_COMPONENT(cmbItem2), &kGroups4, ORDALO_COMPONENT(cmbItem7),
     &OrdaloUi::dsCTG, ORDALO_COMPONENT(cmbPrice3), &kPrices, ORDALO_COMPONENT(cmbSeller3), ORDALO_COMPONENT(cmbFind3),
     ORDALO_COMPONENT(edItem3), ORDALO_COMPONENT(btSearch3), ORDALO_COMPONENT(lbCount3)},
};

constexpr int kPanelHeight = 69;
constexpr int kRow1 = 9;
constexpr int kRow2 = 38;
constexpr int kBoxHeight = 22;

void showSearchCut()
{
    ShowMessageDialog("검색어는 " + std::to_string(kMaxSearchChars)
                      + "자까지만 입력할 수 있습니다. 넘는 부분은 입력되지 않았습니다.");
}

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

void buildPanel(OrdaloUi& ui, QWidget& window, const FilterPanel& design)
{
    QWidget* page = ui.*design.page;
    QFrame* panel = MakeComponent(ui, design.panel, page);
    panel->setFixedHeight(kPanelHeight);
    look::StylePanel(panel, look::kPanel);
    panel->setFont(look::Dotum(12));
    static_cast<QVBoxLayout*>(page->layout())->insertWidget(0, panel);

    // First row: group (tabs 1 and 4), category, price and supplier.
    int left = 8;
    if (design.group) {
        TwCombo* group = makeFixedBox(ui, *design.group, panel, *design.groups, QRect(left, kRow1, 120, kBoxHeight));
        left += 124;
    }
    TwDataCombo* category =
        makeDataBox(ui, design.category, panel, ui.*design.categories, "CTG_NM", QRect(left, kRow1, 170, kBoxHeight));
    left += 174;
    TwCombo* price = makeFixedBox(ui, design.price, panel, *design.prices, QRect(left, kRow1, 100, kBoxHeight));
    left += 104;
    TwDataCombo* seller =
        makeDataBox(ui, design.seller, panel, ui.dsSeller, "Name", QRect(left, kRow1, 170, kBoxHeight));

    // Second row: what to search for, the search text and button, the count.
    makeFixedBox(ui, design.find, panel, kFinds, QRect(8, kRow2, 100, kBoxHeight));
    TwEdit* edit = MakeComponent(ui, design.edit, panel);
    edit->setGeometry(112, kRow2, 220, kBoxHeight);
    edit->SetColor(Qt::white);
    // A longer text would not run as a search; what did not go in is told,
    // once the edit has finished taking what did.
    edit->setMaxLength(kMaxSearchChars);
    QObject::connect(edit, &QLineEdit::inputRejected, &window, &showSearchCut, Qt::QueuedConnection);
    QToolButton* search = MakeComponent(ui, design.search, panel);
    search->setText(QStringLiteral("검  색"));
    search->setGeometry(336, kRow2, 64, kBoxHeight);
    search->setCursor(Qt::PointingHandCursor);

    look::Caption(panel, "전체 상품   ", QRect(416, kRow2 + 3, 64, 16));
    TwLabel* count = MakeComponent(ui, design.count, panel);
    count->setGeometry(480, kRow2 + 3, 56, 16);
    count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    count->setFont(look::Dotum(12, true));
    count->SetCaption("0");
    look::Caption(panel, "품목", QRect(540, kRow2 + 3, 30, 16));
}

} // namespace

void BuildFilterPanels(OrdaloUi& ui, QWidget& window)
{
    for (const FilterPanel& panel : kPanels)
        buildPanel(ui, window, panel);
}

} // namespace ordalo::forms
