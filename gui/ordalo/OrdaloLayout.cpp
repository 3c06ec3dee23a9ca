#include "gui/ordalo/OrdaloLayout.h"

#include "foundation/SiteSettings.h"
#include "gui/ordalo/FormSlot.h"
#include "gui/ordalo/OrdaloLook.h"
#include "mall/MallCall.h"
#include "platform/web/CurlWebBackend.h"
#include "platform/web/TWebBrowser.h"
#include "platform/widgets/TPageControl.h"
#include "platform/widgets/TSplitter.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

// The pictures live in a static library: its resources are registered by hand.
static void registerOrdaloPictures()
{
    Q_INIT_RESOURCE(ordalo);
}

namespace ordalo::forms {
namespace {

// The tab images of pcDrug, by image index.
const char* const kTabImages[] = {":/ordalo/tab_home.png", ":/ordalo/tab_all.png", ":/ordalo/tab_quasi.png",
                                  ":/ordalo/tab_hub.png",  ":/ordalo/tab_otc.png", ":/ordalo/tab_rx.png"};

QFrame* makePanel(OrdaloUi& ui, FormSlot<QFrame> slot, QWidget* parent, const QColor& colour)
{
    QFrame* panel = MakeComponent(ui, slot, parent);
    look::StylePanel(panel, colour);
    return panel;
}

// The left part: the catalogue above, the cart area below, Splitter4
// between them.
void buildLeft(OrdaloUi& ui)
{
    QFrame* left = ui.pnlLeft;
    MakeComponent(ui, ORDALO_COMPONENT(pcDrug), left);
    makePanel(ui, ORDALO_COMPONENT(pnlCartA), left, look::kWindow);
    TSplitter* splitter = MakeComponent(ui, ORDALO_COMPONENT(Splitter4), left, Qt::Horizontal, ui.pnlCartA);
    look::SetBackground(splitter, look::kTopBar);

    auto* layout = new QVBoxLayout(left);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ui.pcDrug, 1);
    layout->addWidget(splitter);
    layout->addWidget(ui.pnlCartA);
}

// The main area: the left part, Splitter1 and the right panel side by side.
void buildBottom(OrdaloUi& ui)
{
    QFrame* bottom = ui.pnlBottom;
    makePanel(ui, ORDALO_COMPONENT(pnlLeft), bottom, look::kWindow);
    makePanel(ui, ORDALO_COMPONENT(pnlRight), bottom, look::kWindow);
    TSplitter* splitter = MakeComponent(ui, ORDALO_COMPONENT(Splitter1), bottom, Qt::Vertical, ui.pnlRight);
    look::SetBackground(splitter, look::kTopBar);

    auto* layout = new QHBoxLayout(bottom);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ui.pnlLeft, 1);
    layout->addWidget(splitter);
    layout->addWidget(ui.pnlRight);
    buildLeft(ui);

    // The hidden sign-in pane renders nothing: it fetches the login reply.
    // The sign-in is a mall call like the others and ends at their time
    // limit: the login's own wait gives up sooner, but a mall that never
    // answers must not keep the request open behind it. Nor may its reply be
    // larger than a login reply is.
    ordalo::web::CurlWebBackend::Limits signInLimits;
    signInLimits.timeLimitSeconds = siteSettings().mallTimeoutSeconds();
    signInLimits.maxDocumentBytes = ordalo::kMaxLoginReplyBytes;
    TWebBrowser* signIn = MakeComponent(ui, ORDALO_COMPONENT(webData), bottom,
                                        std::make_unique<ordalo::web::CurlWebBackend>(signInLimits));
    signIn->setGeometry(0, 0, 90, 24);
    signIn->hide();
}

} // namespace

void BuildOrdalo(OrdaloUi& ui, QWidget& window)
{
    registerOrdaloPictures();
    for (const char* picture : kTabImages)
        ui.ImageList1.emplace_back(QString::fromUtf8(picture));

    window.setWindowTitle(QStringLiteral("바로 Ordalo V1.1"));
    window.resize(1024, 767);
    look::SetBackground(&window, look::kWindow);
    window.setFont(look::Dotum(12));

    // From top to bottom: the top bar, the ticker, the main area and the
    // white strip.
    QFrame* top = makePanel(ui, ORDALO_COMPONENT(pnlTop), &window, look::kTopBar);
    top->setGeometry(0, 0, window.width(), 63);
    top->setFixedHeight(63);
    makePanel(ui, ORDALO_COMPONENT(pnlAdv), &window, Qt::white)->setFixedHeight(24);
    makePanel(ui, ORDALO_COMPONENT(pnlBottom), &window, look::kWindow);
    makePanel(ui, ORDALO_COMPONENT(Panel4), &window, Qt::white)->setFixedHeight(6);
    buildBottom(ui);

    BuildQueries(ui, window);
    BuildTopBar(ui, window);
    BuildTicker(ui, window);
    BuildCatalogue(ui);
    BuildFilterPanels(ui);
    BuildCartArea(ui);
    BuildRightPanel(ui);

    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ui.pnlTop);
    layout->addWidget(ui.pnlAdv);
    layout->addWidget(ui.pnlBottom, 1);
    layout->addWidget(ui.Panel4);
}

} // namespace ordalo::forms
