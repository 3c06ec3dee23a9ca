#include "gui/screen/TForm_wait.h"

#include "gui/screen/WaitIcons.h"
#include "gui/screen/WaitProgressBar.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

TForm_wait* Form_wait = nullptr;

namespace {

void setBackground(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace

TForm_wait::TForm_wait()
    : TForm(nullptr, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Form_wait"));
    QFont font(QStringLiteral("굴림"));
    font.setPixelSize(12);
    setFont(font);
    resize(595, 79);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(2);
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(Panel1);

    Bevel1 = new QFrame(Panel1);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(48, 7, 536, 25);

    label1 = new QLabel(Panel1);
    label1->setObjectName(QStringLiteral("label1"));
    label1->setGeometry(49, 8, 535, 22);
    label1->setAlignment(Qt::AlignCenter);
    QFont labelFont(QStringLiteral("돋움"));
    labelFont.setPixelSize(12);
    labelFont.setBold(true);
    label1->setFont(labelFont);
    QPalette navy = label1->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    label1->setPalette(navy);

    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(10, 9, 32, 32);
    Image1->setPixmap(ordalo::WaitArrows(QColor(220, 0, 0)));
    Image2 = new QLabel(Panel1);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(10, 9, 32, 32);
    Image2->setPixmap(ordalo::WaitArrows(QColor(0, 170, 0)));
    Image2->hide();

    Progress = new WaitProgressBar(Panel1);
    Progress->setObjectName(QStringLiteral("Progress"));
    Progress->setGeometry(8, 51, 576, 14);
    Progress->hide();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &QTimer::timeout, this, &TForm_wait::Timer1Timer);

    OnCreate = [this](QObject* Sender) { FormCreate(Sender); };
    OnShow = [this](QObject* Sender) { FormShow(Sender); };
    OnHide = [this](QObject* Sender) { FormHide(Sender); };
    OnActivate = [this](QObject* Sender) { FormActivate(Sender); };
    DoCreate();
}

void TForm_wait::FormCreate(QObject*)
{
    setBackground(this, QColor(247, 247, 247));
    setBackground(Panel1, QColor(247, 247, 247));
}

void TForm_wait::showEvent(QShowEvent* event)
{
    // Centred on the screen whenever it is shown.
    if (!event->spontaneous())
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->geometry();
            move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
        }
    TForm::showEvent(event);
}

void TForm_wait::FormShow(QObject*)
{
    Timer1->start(500);
}

void TForm_wait::FormHide(QObject*)
{
    Timer1->stop();
}

void TForm_wait::FormActivate(QObject*)
{
    if (label1->text().isEmpty())
        label1->setText(QStringLiteral("잠시만 기다리십시오..."));
}

void TForm_wait::Timer1Timer()
{
    const bool red = Image2->isVisible();
    Image1->setVisible(red);
    Image2->setVisible(!red);
}
