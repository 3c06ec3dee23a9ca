#include "gui/ordalo/Ordalo.h"

#include "foundation/DM_CommDB.h"
#include "foundation/MD_Const.h"
#include "ordering/GoodsListStatements.h"
#include "ordering/MallReplyStatements.h"
#include "platform/db/EDatabaseError.h"
#include "refresh/CatalogueImport.h"

void TfrmOrdalo::ResetLocalData()
{
    ordalo::ResetLocalData(
        [this](const std::string& sql) { return ExecSql(sql); }, [] { dmOrdalo->conOrdaloData.Close(); },
        [](const std::string& source, const std::string& dest) { return CompactDatabase(source, dest); }, DBDir);
}

void TfrmOrdalo::ImportProductData()
{
    ImportCatalogue({});
}

void TfrmOrdalo::ImportAndPruneProductData()
{
    ImportCatalogue(ordalo::PruneSql(UserChk.User_Group_CD, UserChk.Object_Detail_CD));
}

void TfrmOrdalo::ImportCatalogue(const std::vector<std::string>& Prune)
{
    // The appends borrow the connection's handle, so it must be open first;
    // a database that cannot be opened fails every step quietly instead.
    try {
        dmOrdalo->conOrdaloData.Open();
    } catch (const EDatabaseError&) {
    }
    // The login reply marked the hub goods in the rows the import replaces:
    // they are marked again, in its transaction.
    const ordalo::CatalogueFollowUp followUp{Prune, ordalo::MonoCasesSql(m_monoGoodsCodes)};
    WaitCaption = ordalo::kImportWaitCaption;
    WaitMax = ordalo::kImportWaitMax;
    WaitPos = ordalo::ImportProductData(
        dmOrdalo->conOrdaloData.Handle(), [this](const std::string& sql) { return ExecSql(sql); }, DBDir, followUp);
}

void TfrmOrdalo::Button1Click(QObject*)
{
    ImportProductData();
    m_listFigures.Forget();
}
