#include "ordering/window/Ordalo.h"

#include "foundation/DM_CommDB.h"
#include "foundation/MD_Const.h"
#include "ordering/MallReplyStatements.h"
#include "platform/db/EDatabaseError.h"
#include "platform/db/ScopedTransaction.h"
#include "refresh/CatalogueImport.h"

void TfrmOrdalo::ResetLocalData()
{
    ordalo::ResetLocalData([this](const std::string& sql) { return ExecSql(sql); },
                           [] { dmOrdalo->conOrdaloData.Close(); },
                           [](const std::string& source, const std::string& dest) {
                               return CompactDatabase(source, dest);
                           },
                           DBDir);
}

void TfrmOrdalo::ImportProductData()
{
    // The appends borrow the connection's handle, so it must be open first;
    // a database that cannot be opened fails every step quietly instead.
    try {
        dmOrdalo->conOrdaloData.Open();
    } catch (const EDatabaseError&) {
    }
    const auto exec = [this](const std::string& sql) { return ExecSql(sql); };
    WaitCaption = ordalo::kImportWaitCaption;
    WaitMax = ordalo::kImportWaitMax;
    WaitPos = ordalo::ImportProductData(dmOrdalo->conOrdaloData.Handle(), exec, DBDir);

    // The login reply marked the hub goods in the rows the import has just
    // replaced: mark them again, in one transaction.
    if (m_monoGoodsCodes.empty())
        return;
    ordalo::ScopedTransaction transaction(dmOrdalo->conOrdaloData);
    for (const std::string& goodsCd : m_monoGoodsCodes)
        if (const auto sql = ordalo::MonoCaseSql(goodsCd))
            exec(*sql);
    transaction.commit();
}

void TfrmOrdalo::Button1Click(QObject*)
{
    ImportProductData();
    ForgetListFigures();
}
