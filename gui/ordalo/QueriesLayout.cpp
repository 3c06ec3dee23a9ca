/*
 * Gives the main window's queries their persistent fields and makes a data source for most of
 * them. The five catalogue list queries share one field set: the ListColumns entries followed by
 * the extra columns the handlers read. The cart, cart summary and offer queries each get their own
 * list. BuildQueries expects the window to have made the queries already. It makes the data
 * sources itself from the kDataSources table, which pairs each data source's slot with the member
 * that holds its query.
 */
#include "foundation/DM_CommDB.h"
#include "gui/ordalo/FormSlot.h"
#include "gui/ordalo/ListColumns.h"
#include "gui/ordalo/OrdaloLayout.h"
#include "platform/db/TADOQuery.h"
#include "platform/db/TDataSource.h"

#include <QWidget>

#include <utility>

namespace ordalo::forms {
namespace {

// One persistent field; format stays empty unless a display format such as "#,##0" is given.
struct PersistentField {
    const char* name;
    TFieldType type;
    const char* format = "";
};

void addFields(TADOQuery* query, std::initializer_list<PersistentField> fields)
{
    // Fields are added in list order, and each gets its DisplayFormat, which is empty when none
    // was given.
    for (const PersistentField& field : fields)
        query->AddField(field.name, field.type).DisplayFormat = field.format;
}

// The columns every catalogue list statement returns: those the grids show
// and those the handlers read.
void addListFields(TADOQuery* query)
{
    // The shown columns come first, in ListColumns' order, each with the type and format it
    // declares; the hidden columns follow.
    for (const ListColumn& column : ListColumns())
        query->AddField(column.shown.field, column.type).DisplayFormat = column.shown.format;
    // Of these, only SCnt carries a display format, with thousands separators.
    addFields(query,
              {
                  {"CTG_Sub", TFieldType::String},
                  {"Goods_Master_CD", TFieldType::Float},
                  {"CTG_CD", TFieldType::String},
                  {"Policy_CD", TFieldType::String},
                  {"SaleType", TFieldType::String},
                  {"SCnt", TFieldType::Float, "#,##0"},
              });
}

// Each entry pairs a data source's slot with a pointer to the OrdaloUi member that holds its
// query, so one loop makes them all. Note that dsEsc reads sqlESC.
const std::pair<FormSlot<TDataSource>, TADOQuery * OrdaloUi::*> kDataSources[] = {
    {ORDALO_COMPONENT(dsMain), &OrdaloUi::sqlMain},         {ORDALO_COMPONENT(dsEtc), &OrdaloUi::sqlEtc},
    {ORDALO_COMPONENT(dsOtc), &OrdaloUi::sqlOtc},           {ORDALO_COMPONENT(dsEsc), &OrdaloUi::sqlESC},
    {ORDALO_COMPONENT(dsMono), &OrdaloUi::sqlMono},         {ORDALO_COMPONENT(dsCart), &OrdaloUi::sqlCart},
    {ORDALO_COMPONENT(dsCartMain), &OrdaloUi::sqlCartMain}, {ORDALO_COMPONENT(dsSupPrice), &OrdaloUi::sqlSupPrice},
    {ORDALO_COMPONENT(dsCTG), &OrdaloUi::sqlCTG},           {ORDALO_COMPONENT(dsCTG1), &OrdaloUi::sqlCTG1},
    {ORDALO_COMPONENT(dsCTG2), &OrdaloUi::sqlCTG2},         {ORDALO_COMPONENT(dsSeller), &OrdaloUi::sqlSeller},
};

} // namespace

void BuildQueries(OrdaloUi& ui, QWidget& window)
{
    // The five list queries get identical field sets.
    for (TADOQuery* list : {ui.sqlMain, ui.sqlEtc, ui.sqlOtc, ui.sqlESC, ui.sqlMono})
        addListFields(list);

    addFields(ui.sqlCart,
              {
                  {"Goods_NM", TFieldType::String},
                  {"USER_CART_SEQ", TFieldType::Integer},
                  {"GOODS_CD", TFieldType::Integer},
                  {"ORDER_QTY", TFieldType::Integer},
                  {"USE_YN", TFieldType::String},
                  {"GOODS_UNIT", TFieldType::String},
                  {"LAST_PRICE", TFieldType::Integer, "#,##0"},
                  {"BUY_PRICE", TFieldType::Integer, "#,##0"},
                  {"MAFC_NM", TFieldType::String},
                  {"SELLER_CD", TFieldType::Float},
                  {"SELLER_NM", TFieldType::String},
                  {"SELLER_TOTAL", TFieldType::Integer},
                  {"GOODS_STND", TFieldType::String},
                  {"Cart_Chk", TFieldType::Boolean},
              });

    addFields(ui.sqlCartMain,
              {
                  {"Seller_CD", TFieldType::Float},
                  {"Seller_NM", TFieldType::String},
                  {"Price_T", TFieldType::Float, "#,##0"},
                  {"Phone", TFieldType::String},
                  {"Price_S", TFieldType::Integer},
                  {"sCheck", TFieldType::Boolean},
              });
    // JuChk is a calculated field, so the statement does not return it.
    ui.sqlCartMain->AddCalculatedField("JuChk", TFieldType::String);

    addFields(ui.sqlSupPrice,
              {
                  {"Goods_Cnt", TFieldType::Float, "#,##0"},
                  {"Seller_CD", TFieldType::Float},
                  {"Goods_CD", TFieldType::Float},
                  {"Seller_NM", TFieldType::String},
                  {"lPrice", TFieldType::Integer, "#,##0"},
                  {"PrType", TFieldType::String},
                  {"MPrice", TFieldType::Integer},
                  {"Info", TFieldType::String},
                  {"Object_Stock_YN", TFieldType::String},
              });

    // The hub list's query is the one the form itself attaches; the creation
    // handler attaches the other thirteen.
    if (dmOrdalo)
        ui.sqlMono->SetConnection(&dmOrdalo->conOrdaloData);

    // The data sources are made last, as children of window, and each is bound to its query
    // through the member pointer. The queries must already exist here, since ui.*query is read.
    for (const auto& [slot, query] : kDataSources)
        MakeComponent(ui, slot, &window)->SetDataSet(ui.*query);
}

} // namespace ordalo::forms
