/*
 * Builds the main window and runs single statements through the data module, keeping each one's
 * text in SqlText. Components that are not Qt objects are owned through m_owned. The controls are
 * then laid out and their events bound, and the window is centred on the primary screen.
 */
#include "gui/ordalo/Ordalo.h"

#include "foundation/DM_CommDB.h"
#include "foundation/zip/Zip.h"
#include "gui/ordalo/FormSlot.h"
#include "platform/db/TADOQuery.h"
#include "platform/ftp/TNMFTP.h"
#include "platform/http/IdHTTP.h"
#include "refresh/FileServerUpdate.h"

#include <QGuiApplication>
#include <QScreen>

TfrmOrdalo* frmOrdalo = nullptr;

namespace {

// Every query the window owns, each made under its own name by the constructor.
const FormSlot<TADOQuery> kQueries[] = {
    ORDALO_COMPONENT(sqlMain), ORDALO_COMPONENT(sqlEtc),  ORDALO_COMPONENT(sqlOtc),      ORDALO_COMPONENT(sqlESC),
    ORDALO_COMPONENT(sqlMono), ORDALO_COMPONENT(sqlCart), ORDALO_COMPONENT(sqlCartMain), ORDALO_COMPONENT(sqlSupPrice),
    ORDALO_COMPONENT(sqlCTG),  ORDALO_COMPONENT(sqlCTG1), ORDALO_COMPONENT(sqlCTG2),     ORDALO_COMPONENT(sqlSeller),
    ORDALO_COMPONENT(sqlExec), ORDALO_COMPONENT(sqlOpen),
};

} // namespace

TfrmOrdalo::TfrmOrdalo()
{
    setObjectName(QStringLiteral("frmOrdalo"));
    for (const FormSlot<TADOQuery>& query : kQueries)
        this->*query.member = own(std::make_unique<TADOQuery>(query.name));
    IdHTTP1 = own(std::make_unique<TIdHTTP>());
    NMFTP1 = own(std::make_unique<TNMFTP>());
    NMFTP1->Port = 21;
    NMFTP1->Passive = true;
    Zip1 = own(std::make_unique<TZip>());

    // The owned components are made before the layout, and events are bound once, after it, as
    // BindEvents expects.
    ordalo::forms::BuildOrdalo(*this, *this);
    BindEvents();
    KeyPreview = true;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Centres within the available area. For example, a 1920x1040 area and a 1024x767 window
        // give (448, 136).
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
}

// The update goes before the FTP client it is bound to; the Qt children
// (grids, data sources) go after the queries, which tell them as they close.
TfrmOrdalo::~TfrmOrdalo() = default;

bool TfrmOrdalo::ExecSql(const std::string& Sql)
{
    // The statement is stored before it runs, so the last one run or opened stays in SqlText.
    SqlText = Sql;
    return dmOrdalo->ExecQuery(*sqlExec, SqlText);
}

bool TfrmOrdalo::OpenSql(TADOQuery& Query, const std::string& Sql)
{
    SqlText = Sql;
    return dmOrdalo->OpenQuery(Query, SqlText);
}
