#include "forms/foundation/ProgressForm.h"

#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

#include "platform/zip/Zip.h"

namespace {

constexpr int kClientWidth = 500;
constexpr int kClientHeight = 100;

QFont dotumBold()
{
    QFont font;
    font.setFamilies({QStringLiteral("돋움"), QStringLiteral("Dotum"), QStringLiteral("NanumGothic")});
    font.setPointSize(9);
    font.setBold(true);
    return font;
}

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

ordalo::ZipAnswer askBox(QWidget* parent, const std::string& caption, const std::string& text, ordalo::ZipBox box)
{
    QMessageBox message(parent);
    message.setWindowTitle(qs(caption));
    message.setText(qs(text));
    switch (box) {
    case ordalo::ZipBox::Information:
        message.setIcon(QMessageBox::Information);
        message.setStandardButtons(QMessageBox::Ok);
        break;
    case ordalo::ZipBox::Stop:
        message.setIcon(QMessageBox::Critical);
        message.setStandardButtons(QMessageBox::Ok);
        break;
    case ordalo::ZipBox::YesNo:
        message.setIcon(QMessageBox::Question);
        message.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case ordalo::ZipBox::YesNoCancel:
        message.setIcon(QMessageBox::Question);
        message.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        message.setDefaultButton(QMessageBox::No);
        break;
    }
    switch (message.exec()) {
    case QMessageBox::Yes:
        return ordalo::ZipAnswer::Yes;
    case QMessageBox::No:
        return ordalo::ZipAnswer::No;
    case QMessageBox::Cancel:
        return ordalo::ZipAnswer::Cancel;
    default:
        return box == ordalo::ZipBox::YesNo ? ordalo::ZipAnswer::No : ordalo::ZipAnswer::Ok;
    }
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
    m_cancel->setGeometry(194, 60, 111, 27);
    m_cancel->setDefault(true);
    connect(m_cancel, &QPushButton::clicked, this, &TProgressForm::CancelClick);
}

void TProgressForm::SetText(const std::string& text)
{
    m_label->setText(qs(text));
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

void InstallZipWindows(QWidget* mainWindow)
{
    const QPointer<QWidget> main(mainWindow);
    auto& hooks = ordalo::zipWindowHooks();
    hooks.createProgressForm = [main](TZip& owner) -> std::unique_ptr<ordalo::TZipProgressWindow> {
        return std::make_unique<TProgressForm>(owner, main.data());
    };
    hooks.messageBox = [main](const std::string& caption, const std::string& text, ordalo::ZipBox box) {
        return askBox(main.data(), caption, text, box);
    };
    hooks.inputBox = [main](const std::string& caption, const std::string& prompt) {
        return QInputDialog::getText(main.data(), qs(caption), qs(prompt)).toStdString();
    };
    hooks.restoreCursor = [] {
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    };
}
