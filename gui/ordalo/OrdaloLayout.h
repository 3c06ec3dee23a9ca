#pragma once

#include "gui/ordalo/OrdaloUi.h"

// The areas of the main window's layout, in the order BuildOrdalo builds
// them. `window` is the window the components go on.
namespace ordalo::forms {

// The banner pane's width at the right end of the top bar.
inline constexpr int kBannerWidth = 200;

void BuildQueries(OrdaloUi& ui, QWidget& window); // persistent fields, data sources
void BuildTopBar(OrdaloUi& ui, QWidget& window);  // pnlTop: speed buttons, menus, banner pane
void BuildTicker(OrdaloUi& ui, QWidget& window);  // pnlAdv: lbAdv and tmAdv
void BuildCatalogue(OrdaloUi& ui);                // pcDrug: its pages and the list grids
void BuildFilterPanels(OrdaloUi& ui);             // the filter panels of pages 1 to 4
void BuildCartArea(OrdaloUi& ui);                 // pnlCartA: summary and cart lines
void BuildRightPanel(OrdaloUi& ui);               // pnlRight: offers, details, detail pane

} // namespace ordalo::forms
