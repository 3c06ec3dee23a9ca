/*
 * Builds the fixed 500 by 100 progress dialog that the zip code drives through the
 * TZipProgressWindow calls. The constructor lays out the label, bar and cancel button and centres
 * the window. SetText recentres the label, SetMax and SetPosition feed the bar, and Show and Hide
 * pass straight to the dialog.
 */
#include "gui/screen/ProgressForm.h"

#include "foundation/zip/Zip.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

namespace {

constexpr int kClientWidth = 500;
constexpr int kClientHeight = 100;

QFont dotumBold()
{
    QFont font;
    // The families are tried in order, so a system without the first font falls back to the next.
    font.setFamilies({QStringLiteral("돋움"), QStringLiteral("Dotum"), QStringLiteral("NanumGothic")});
    font.setPointSize(9);
    font.setBold(true);
    return font;
}

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

TProgressForm::TProgressForm(TZip& owner, QWidget* mainWindow)
    : m_owner(owner)
    , m_label(new QLabel(this))
    , m_cancel(new QPushButton(this))
    , m_bar(new QProgressBar(this))
{
    setObjectName(QStringLiteral("ProgressForm"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setFixedSize(kClientWidth, kClientHeight);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(247, 247, 247));
    setPalette(background);
    setAutoFillBackground(true);
    setWindowTitle(QStringLiteral("자료 압축/해제(") + qs(owner.ZipFileName()) + QStringLiteral(")"));

    if (mainWindow) {
        const QRect main = mainWindow->frameGeometry();
        // Centring uses the main window's frame: a 1000 by 700 frame at (0, 0) puts the dialog at
        // (250, 300).
        move(main.left() + (main.width() - width()) / 2, main.top() + (main.height() - height()) / 2);
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }

    m_label->setObjectName(QStringLiteral("lblText"));
    m_label->setGeometry(10, 15, 480, 16);
    m_label->setFont(dotumBold());
    QPalette green = m_label->palette();
    green.setColor(QPalette::WindowText, QColor(0, 128, 0));
    m_label->setPalette(green);
    m_label->setText(QStringLiteral("자료 압축/해제 중..."));

    m_bar->setObjectName(QStringLiteral("pbProgress"));
    m_bar->setGeometry(10, 35, 480, 17);
    m_bar->setTextVisible(false);

    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    m_cancel->setText(QStringLiteral("취 소"));
    m_cancel->setFont(dotumBold());
    m_cancel->setCursor(Qt::PointingHandCursor);
    // Left 194 centres the 111-pixel button across 500, since (500 - 111) / 2 is 194.
    m_cancel->setGeometry(194, 60, 111, 27);
    // As the default button, cancel is what Enter presses.
    m_cancel->setDefault(true);
    connect(m_cancel, &QPushButton::clicked, this, &TProgressForm::CancelClick);
}

void TProgressForm::SetText(const std::string& text)
{
    m_label->setText(qs(text));
    // With the constructor's width of 480, this places the label at x 10, which is (500 - 480) /
    // 2.
    m_label->move((kClientWidth - m_label->width()) / 2, m_label->y());
}

void TProgressForm::SetMax(int value)
{
    m_bar->setMaximum(value);
}

void TProgressForm::SetPosition(int value)
{
    m_bar->setValue(value);
}

void TProgressForm::Show()
{
    show();
}

void TProgressForm::Hide()
{
    hide();
}

void TProgressForm::CancelClick()
{
    m_owner.Cancel = true;
    hide();
}
