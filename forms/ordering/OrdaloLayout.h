#pragma once

class TfrmOrdalo;

// The main window's form: every component under its name with its position,
// size, caption, colours, font and picture, and every event bound to its
// handler. The window's constructor calls BuildOrdalo once, after it has made
// the components that are not Qt objects (queries, clients, unzip component).
namespace ordalo::forms {

void BuildOrdalo(TfrmOrdalo& form);

// The areas, in the order BuildOrdalo builds them.
void BuildQueries(TfrmOrdalo& form);       // persistent fields, data sources, query events
void BuildTopBar(TfrmOrdalo& form);        // pnlTop: speed buttons, menus, banner pane
void BuildTicker(TfrmOrdalo& form);        // pnlAdv: lbAdv and tmAdv
void BuildCatalogue(TfrmOrdalo& form);     // pcDrug: its pages and the list grids
void BuildFilterPanels(TfrmOrdalo& form);  // the filter panels of pages 1 to 4
void BuildCartArea(TfrmOrdalo& form);      // pnlCartA: summary and cart lines
void BuildRightPanel(TfrmOrdalo& form);    // pnlRight: offers, details, detail pane

} // namespace ordalo::forms
