#include "forms/ordering/FormSlot.h"
#include "forms/ordering/OrdaloLayout.h"
#include "forms/ordering/OrdaloLook.h"
#include "forms/ordering/TOrdaloEvent.h"
#include "foundation/SiteSettings.h"
#include "platform/web/CurlWebBackend.h"
#include "platform/web/TWebBrowser.h"
#include "platform/widgets/TPageControl.h"
#include "platform/widgets/TSplitter.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

// The pictures live in a static library: its resources are registered by hand.
static void registerOrderingPictures()
{
    Q_INIT_RESOURCE(ordering);
}

namespace ordalo::forms {
namespace {

// The tab images of pcDrug, by image index.
const char* const kTabImages[] = {":/ordering/tab_home.png", ":/ordering/tab_all.png", ":/ordering/tab_quasi.png",
                                  ":/ordering/tab_hub.png",  ":/ordering/tab_otc.png", ":/ordering/tab_rx.png"};

QFrame* makePanel(TfrmOrdalo& form, FormSlot<QFrame> slot, QWidget* parent, const QColor& colour)
{
    QFrame* panel = MakeComponent(form, slot, parent);
    look::StylePanel(panel, colour);
    return panel;
}

// The left part: the catalogue above, the cart area below, Splitter4
// between them.
void buildLeft(TfrmOrdalo& form)
{
    QFrame* left = form.pnlLeft;
    MakeComponent(form, ORDALO_COMPONENT(pcDrug), left);
    makePanel(form, ORDALO_COMPONENT(pnlCartA), left, look::kWindow);
    TSplitter* splitter =
        MakeComponent(form, ORDALO_COMPONENT(Splitter4), left, Qt::Horizontal, form.pnlCartA);
    look::SetBackground(splitter, look::kTopBar);

    auto* layout = new QVBoxLayout(left);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(form.pcDrug, 1);
    layout->addWidget(splitter);
    layout->addWidget(form.pnlCartA);
}

// The main area: the left part, Splitter1 and the right panel side by side.
void buildBottom(TfrmOrdalo& form)
{
    QFrame* bottom = form.pnlBottom;
    makePanel(form, ORDALO_COMPONENT(pnlLeft), bottom, look::kWindow);
    makePanel(form, ORDALO_COMPONENT(pnlRight), bottom, look::kWindow);
    TSplitter* splitter =
        MakeComponent(form, ORDALO_COMPONENT(Splitter1), bottom, Qt::Vertical, form.pnlRight);
    look::SetBackground(splitter, look::kTopBar);
    splitter->OnMoved = Bind(form, &TfrmOrdalo::Splitter1Moved);

    auto* layout = new QHBoxLayout(bottom);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(form.pnlLeft, 1);
    layout->addWidget(splitter);
    layout->addWidget(form.pnlRight);
    buildLeft(form);

    // The hidden sign-in pane renders nothing: it fetches the login reply.
    // The sign-in is a mall call like the others and ends at their time
    // limit: the login's own wait gives up sooner, but a mall that never
    // answers must not keep the request open behind it.
    ordalo::web::CurlWebBackend::Limits signInLimits;
    signInLimits.timeLimitSeconds = siteSettings().mallTimeoutSeconds();
    TWebBrowser* signIn = MakeComponent(form, ORDALO_COMPONENT(webData), bottom,
                                        std::make_unique<ordalo::web::CurlWebBackend>(signInLimits));
    signIn->setGeometry(0, 0, 90, 24);
    signIn->hide();
    signIn->OnNavigateComplete2 = BindSender(form, signIn, &TfrmOrdalo::webDataNavigateComplete2);
    signIn->OnDocumentComplete = BindSender(form, signIn, &TfrmOrdalo::webDataDocumentComplete);
}

} // namespace

void BuildOrdalo(TfrmOrdalo& form)
{
    registerOrderingPictures();
    for (const char* picture : kTabImages)
        form.ImageList1.emplace_back(QString::fromUtf8(picture));

    form.setWindowTitle(QStringLiteral("바로 Ordalo V1.1"));
    form.resize(1024, 767);
    look::SetBackground(&form, look::kWindow);
    form.setFont(look::Dotum(12));

    // From top to bottom: the top bar, the ticker, the main area and the
    // white strip.
    QFrame* top = makePanel(form, ORDALO_COMPONENT(pnlTop), &form, look::kTopBar);
    top->setGeometry(0, 0, form.width(), 63);
    top->setFixedHeight(63);
    makePanel(form, ORDALO_COMPONENT(pnlAdv), &form, Qt::white)->setFixedHeight(24);
    makePanel(form, ORDALO_COMPONENT(pnlBottom), &form, look::kWindow);
    makePanel(form, ORDALO_COMPONENT(Panel4), &form, Qt::white)->setFixedHeight(6);
    buildBottom(form);

    BuildQueries(form);
    BuildTopBar(form);
    BuildTicker(form);
    BuildCatalogue(form);
    BuildFilterPanels(form);
    BuildCartArea(form);
    BuildRightPanel(form);

    auto* layout = new QVBoxLayout(&form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(form.pnlTop);
    layout->addWidget(form.pnlAdv);
    layout->addWidget(form.pnlBottom, 1);
    layout->addWidget(form.Panel4);
}

} // namespace ordalo::forms
