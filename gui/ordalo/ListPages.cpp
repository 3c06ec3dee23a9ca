/*
 * Holds the five list pages of pcDrug in page order. The four catalogue tabs are keyed "1" to "4"
 * and each has a filter panel. The hub-goods tab has an empty key and no panel. Each entry ties a
 * tab sheet, caption, image index, list query, data source, grid and row height together.
 */
#include "gui/ordalo/ListPages.h"

namespace ordalo::forms {
namespace {

// Shortens each component slot and is undefined right after the table, so the short name reaches
// nowhere else.
#define C ORDALO_COMPONENT

const ListPage kListPages[] = {
    {"1", C(tsMain), "전체상품몰", 1, &OrdaloUi::sqlMain, &OrdaloUi::dsMain, C(rgList), 20,
     FilterSlots{C(pnlHead1), C(cmbItem0), C(cmbItem1), &OrdaloUi::sqlCTG, &OrdaloUi::dsCTG, C(cmbPrice), false,
                 C(cmbSeller), C(cmbFind), C(edItem), C(btSearch), C(lbCount)}},
    {"2", C(tsEtc), "처방의약품", 5, &OrdaloUi::sqlEtc, &OrdaloUi::dsEtc, C(rgList1), 20,
     FilterSlots{C(Panel1), std::nullopt, C(cmbItem3), &OrdaloUi::sqlCTG1, &OrdaloUi::dsCTG1, C(cmbPrice1), true,
                 C(cmbSeller1), C(cmbFind1), C(edItem1), C(btSearch1), C(lbCount1)}},
    {"3", C(tsGen), "일반의약품", 4, &OrdaloUi::sqlOtc, &OrdaloUi::dsOtc, C(rgList2), 20,
     FilterSlots{C(Panel2), std::nullopt, C(cmbItem5), &OrdaloUi::sqlCTG2, &OrdaloUi::dsCTG2, C(cmbPrice2), true,
                 C(cmbSeller2), C(cmbFind2), C(edItem2), C(btSearch2), C(lbCount2)}},
    {"4", C(tsEsc), "의약외품", 2, &OrdaloUi::sqlESC, &OrdaloUi::dsEsc, C(rgList3), 20,
     FilterSlots{C(Panel3), C(cmbItem2), C(cmbItem7), &OrdaloUi::sqlCTG, &OrdaloUi::dsCTG, C(cmbPrice3), true,
                 C(cmbSeller3), C(cmbFind3), C(edItem3), C(btSearch3), C(lbCount3)}},
    {"", C(tsMono), "Kelmora거점상품", 3, &OrdaloUi::sqlMono, &OrdaloUi::dsMono, C(rgMono), 18, std::nullopt},
};

#undef C

} // namespace

std::span<const ListPage> ListPages()
{
    return kListPages;
}

} // namespace ordalo::forms
