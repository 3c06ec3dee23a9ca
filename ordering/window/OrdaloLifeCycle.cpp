#include "ordering/window/Ordalo.h"

#include "forms/ordering/TPageControl.h"
#include "forms/ordering/TSplitter.h"
#include "foundation/DM_CommDB.h"
#include "foundation/MD_Const.h"
#include "foundation/Text.h"
#include "platform/db/TADOQuery.h"
#include "platform/widgets/TwCombo.h"

#include <QFrame>

#include <filesystem>

void TfrmOrdalo::FormCreate(QObject*)
{
    // The program folder is the folder current at the start; it has no
    // length limit of its own.
    ProgramDirBuf = std::filesystem::current_path().string();
    ProgramDir = ProgramDirBuf;
    DBDir = ProgramDir;
    dmOrdalo->conOrdaloData.SetConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source= "
                                                + ordalo::FileInFolder(DBDir, "Ordalo.mdb").string()
                                                + ";Persist Security Info=False");
    for (TADOQuery* query : {sqlMain, sqlEtc, sqlOtc, sqlESC, sqlSupPrice, sqlCart, sqlCartMain, sqlSeller, sqlCTG,
                             sqlCTG1, sqlCTG2, sqlExec, sqlOpen})
        query->SetConnection(&dmOrdalo->conOrdaloData);
    for (TwCombo* box : {cmbItem0, cmbItem2, cmbPrice, cmbPrice1, cmbPrice2, cmbPrice3, cmbFind, cmbFind1, cmbFind2,
                         cmbFind3})
        box->SetItemIndex(0);
    pcDrug->setTabVisible(pcDrug->indexOf(tsMono), false);
    MonoEnabled = false;
    XmlMode = 0;
    FirstActivate = true;
}

void TfrmOrdalo::FormShow(QObject*)
{
    if (!FirstActivate)
        return;
    pcDrug->SetActivePageIndex(1);
    dmOrdalo->conOrdaloData.Open();
    for (QWidget* area : std::initializer_list<QWidget*>{pnlRight, Splitter1, pnlCartA, Splitter4})
        area->show();
}

void TfrmOrdalo::FormActivate(QObject*)
{
    // Not built yet: the time stamp and the start-up of the first activation.
}

void TfrmOrdalo::FormKeyDown(QObject*, int&, Qt::KeyboardModifiers)
{
    // Not built yet: the debug key.
}

void TfrmOrdalo::FormResize(QObject*)
{
    // Not built yet: the layout of the grid columns and of Shape10.
}

void TfrmOrdalo::FormCloseQuery(QObject*, bool&)
{
    // Not built yet: the exit question.
}

void TfrmOrdalo::FormClose(QObject*, TCloseAction&)
{
    // Not built yet: emptying the tables and compacting the database.
}

void TfrmOrdalo::FormDestroy(QObject*)
{
    // Nothing of its own: the components go with the window.
}

void TfrmOrdalo::spEndClick(QObject*)
{
    // Not built yet: closing the window.
}

void TfrmOrdalo::Splitter1Moved(QObject*)
{
    // Not built yet: the layout after the splitter moved.
}

void TfrmOrdalo::CreateDesktopShortcut()
{
    // Not built yet: the desktop shortcut.
}
