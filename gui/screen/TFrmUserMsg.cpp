#include "gui/screen/TFrmUserMsg.h"

#include "gui/screen/MessageBoxIcons.h"
#include "gui/screen/MessageBoxLayout.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <cmath>

TFrmUserMsg* FrmUserMsg = nullptr;

namespace {

constexpr int kButtonTop = 4;
constexpr int kButtonWidth = 89;
constexpr int kButtonHeight = 25;
constexpr int kPanelHeight = 35;
constexpr int kLineLeft = 64;
constexpr int kLineHeight = 12;
// The picture's left edge and width before the text.
constexpr int kTextLeft = 42;
// Room for the borders the desktop puts around the window.
constexpr int kFrameRoom = 24;

QColor toColor(const ordalo::Rgb& rgb)
{
    return QColor(rgb.r, rgb.g, rgb.b);
}

QString toQString(const std::string& utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QFont boxFont()
{
    QFont font(QStringLiteral("굴림체"));
    font.setPixelSize(13);
    return font;
}

QFont lineFont()
{
    QFont font(QStringLiteral("굴림체"));
    font.setPointSize(9);
    return font;
}

void setTextColour(QPushButton* button, const QColor& colour)
{
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, colour);
    button->setPalette(palette);
}

int floorHalf(int value)
{
    return static_cast<int>(std::floor(value / 2.0));
}

// The widest a line's text may be: the box, with the picture before the
// text and the window's frame around it, stays inside the screen.
int widestText()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return (screen ? screen->availableGeometry().width() : 800) - kTextLeft - kFrameRoom;
}

// The line as it is shown: whole when its text fits `widest` pixels in
// `metrics`, else cut with "…" so that it does. Only as much of a long line
// is measured as could ever be shown (no glyph is narrower than a pixel).
std::string fitLine(const std::string& line, const QFontMetrics& metrics, int widest)
{
    const std::string stripped = ordalo::StripCodes(line);
    const QString visible = toQString(stripped.substr(0, 4 * static_cast<std::size_t>(widest + 1))).left(widest + 1);
    if (visible.toUtf8().size() == static_cast<qsizetype>(stripped.size())
        && metrics.horizontalAdvance(visible) <= widest)
        return line;
    const int room = widest - metrics.horizontalAdvance(QStringLiteral("…"));
    qsizetype fits = 0;
    qsizetype over = visible.size() + 1;
    while (over - fits > 1) {
        const qsizetype middle = (fits + over) / 2;
        if (metrics.horizontalAdvance(visible.left(middle)) <= room)
            fits = middle;
        else
            over = middle;
    }
    if (fits > 0 && visible.at(fits - 1).isHighSurrogate())
        --fits;
    return ordalo::CutLine(line, static_cast<std::size_t>(visible.left(fits).toUtf8().size()));
}

} // namespace

TFrmUserMsg::TFrmUserMsg()
    : TForm(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FrmUserMsg"));
    setFont(boxFont());
    for (int i = 0; i < 6; ++i) {
        QLabel* image = new QLabel(this);
        image->setObjectName(QStringLiteral("Image%1").arg(i + 1));
        image->setScaledContents(true);
        image->setPixmap(ordalo::MessageBoxPicture(i + 1));
        image->resize(32, 32);
        image->hide();
        Images[i] = image;
    }
    for (int i = 0; i < 5; ++i) {
        QLabel* line = new QLabel(this);
        line->setObjectName(QStringLiteral("img%1").arg(i + 1));
        line->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        line->setGeometry(kLineLeft, 0, 0, kLineHeight);
        line->hide();
        LineImages[i] = line;
    }
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAutoFillBackground(true);
    for (int i = 0; i < 5; ++i) {
        QPushButton* button = new QPushButton(Panel1);
        button->setObjectName(QStringLiteral("BitBtn%1").arg(i + 1));
        button->setGeometry(0, kButtonTop, kButtonWidth, kButtonHeight);
        button->setFont(boxFont());
        // Enter is the window's to handle: the focused button, else the default.
        button->setAutoDefault(false);
        setTextColour(button, i == 0 ? Qt::red : Qt::black);
        button->setVisible(i == 0);
        button->installEventFilter(this);
        connect(button, &QPushButton::clicked, this, [this, button] { ButtonClick(button); });
        Buttons[i] = button;
    }
    setAutoFillBackground(true);

    OnCreate = [this](QObject* Sender) { FormCreate(Sender); };
    OnShow = [this](QObject* Sender) { FormShow(Sender); };
    OnActivate = [this](QObject* Sender) { FormActivate(Sender); };
    OnCloseQuery = [this](QObject* Sender, bool& CanClose) { FormCloseQuery(Sender, CanClose); };
    DoCreate();
}

void TFrmUserMsg::SetMessage(int colorScheme, const std::string& caption, const std::string& text,
                             const std::string& buttons, int icon)
{
    ColorScheme = colorScheme;
    MsgCaption = caption;
    MsgText = text;
    MsgButtons = buttons;
    MsgIcon = icon;
}

void TFrmUserMsg::FormCreate(QObject*)
{
    setBackground(0);
    m_msgResult = 0;
    ColorScheme = 0;
    SetModalResult(mrNone);
    for (QLabel* image : Images)
        image->move(10, 10);
}

void TFrmUserMsg::setBackground(int colorScheme)
{
    const QColor colour = toColor(ordalo::MsgBoxBackground(colorScheme));
    for (QWidget* widget : {static_cast<QWidget*>(this), Panel1}) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, colour);
        widget->setPalette(palette);
    }
}

void TFrmUserMsg::FormShow(QObject*)
{
    setBackground(ColorScheme);
    setWindowTitle(toQString(MsgCaption));
    const int picture = MsgIcon >= 1 && MsgIcon <= 5 ? MsgIcon : 6;
    Images[picture - 1]->show();

    const ordalo::MsgBoxButtons buttons = ordalo::SplitMsgBoxButtons(MsgButtons);
    ButtonCount = static_cast<int>(buttons.captions.size());
    m_cancelButton = buttons.cancelButton;
    Buttons[0]->setDefault(true);
    for (int i = 0; i < 5; ++i) {
        if (i < ButtonCount)
            Buttons[i]->setText(toQString(buttons.captions[i]));
        Buttons[i]->setVisible(i < ButtonCount);
    }
    for (QLabel* image : LineImages)
        image->hide();

    const std::vector<std::string> lines = ordalo::SplitMsgBoxLines(MsgText);
    LineCount = static_cast<int>(lines.size());
    const QFontMetrics metrics(font());
    const int widest = widestText();
    std::vector<int> widths;
    for (int i = 0; i < LineCount; ++i) {
        Lines[i] = fitLine(lines[i], metrics, widest);
        widths.push_back(metrics.horizontalAdvance(toQString(ordalo::StripCodes(Lines[i]))));
    }
    const ordalo::MsgBoxLayout layout = ordalo::LayoutMsgBox(widths, ButtonCount);

    setFixedSize(layout.width, layout.clientHeight);
    Panel1->setGeometry(0, layout.clientHeight - kPanelHeight, layout.width, kPanelHeight);
    for (int i = 0; i < ButtonCount; ++i)
        Buttons[i]->move(layout.buttonLefts[i], kButtonTop);
    for (int i = 0; i < LineCount; ++i) {
        CurLine = i + 1;
        LineImages[i]->move(kLineLeft, layout.lineTops[i]);
        DrawLine();
    }
    raise();
    activateWindow();
}

void TFrmUserMsg::DrawLine()
{
    const std::string& line = Lines[CurLine - 1];
    QLabel* image = LineImages[CurLine - 1];
    const QFont font = lineFont();
    const QFontMetrics metrics(font);
    const std::vector<ordalo::ColourSegment> segments = ordalo::LineSegments(line);

    int drawnWidth = 0;
    for (const ordalo::ColourSegment& segment : segments)
        drawnWidth += metrics.horizontalAdvance(toQString(segment.text));
    // Wide enough for the line with its codes, and never narrower than what
    // is drawn, but no wider than the window holds; tall enough for the
    // font's descenders.
    const int width = std::clamp(std::max(metrics.horizontalAdvance(toQString(line)), drawnWidth), 1,
                                 std::max(this->width() - kLineLeft, 1));
    const int height = std::max(kLineHeight, metrics.height());

    const qreal ratio = devicePixelRatioF();
    QPixmap pixmap(QSize(width, height) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setFont(font);
    int x = 0;
    for (const ordalo::ColourSegment& segment : segments) {
        const QString text = toQString(segment.text);
        painter.setPen(toColor(ordalo::CodeColour(segment.code)));
        painter.drawText(x, metrics.ascent(), text);
        x += metrics.horizontalAdvance(text);
    }
    painter.end();
    image->setPixmap(pixmap);
    image->resize(width, height);
    image->show();
}

void TFrmUserMsg::FormActivate(QObject*)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    setGeometry(area.x() + floorHalf(area.width() - width()), area.y() + floorHalf(area.height() - height()), width(),
                height());
    raise();
}

void TFrmUserMsg::FormCloseQuery(QObject*, bool& CanClose)
{
    CanClose = m_msgResult != 0;
}

void TFrmUserMsg::ButtonClick(QPushButton* button)
{
    const auto found = std::find(Buttons.begin(), Buttons.end(), button);
    const int number = static_cast<int>(found - Buttons.begin()) + 1;
    m_msgResult = number;
    SetModalResult(number);
}

void TFrmUserMsg::ButtonEnter(QPushButton* button)
{
    for (int i = 0; i < ButtonCount; ++i)
        setTextColour(Buttons[i], Buttons[i] == button ? QColor(0, 0, 255) : QColor(Qt::black));
}

bool TFrmUserMsg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        const auto found = std::find(Buttons.begin(), Buttons.end(), watched);
        if (found != Buttons.end())
            ButtonEnter(*found);
    }
    return TForm::eventFilter(watched, event);
}

void TFrmUserMsg::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        QPushButton* target = Buttons[0];
        for (int i = 0; i < ButtonCount; ++i)
            if (focusWidget() == Buttons[i])
                target = Buttons[i];
        target->click();
        return;
    }
    case Qt::Key_Escape:
        if (m_cancelButton > 0)
            Buttons[m_cancelButton - 1]->click();
        return;
    default: TForm::keyPressEvent(event);
    }
}
