// The login window's controls and their places: client area 585 x 198, the
// labels and boxes at the left, the login and exit buttons beside the boxes,
// the check box and the hint below them, the sign-up and remote-support
// buttons at the bottom, the picture on the right.

#include "foundation/SiteSettings.h"
#include "gui/login/ClassLibraryColor.h"
#include "gui/login/Cp949LengthValidator.h"
#include "gui/login/LoginUi.h"
#include "gui/login/SpeedButtonPlate.h"
#include "gui/login/StarPasswordStyle.h"
#include "platform/widgets/TwEdit.h"
#include "platform/widgets/TwLabel.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QToolButton>

#include <utility>

namespace {

// These colour values are in the class library's form, with red in the lowest byte;
// ClassLibraryColor unpacks them, so they are kept as written rather than as QColor.
constexpr int kFormColor = 16514301;
constexpr int kHintColor = 1078782;
constexpr int kPlateBrush = 15659250;
constexpr int kPlatePen = 3556178;
// This is the limit of each box in CP949 bytes: 20 ASCII characters, or 10 Hangul syllables, or
// any mix adding up to 20.
constexpr std::size_t kMaxBoxBytes = 20;

// The size is set in pixels, not points, so the text height is given in the same pixels as the
// places of the controls.
QFont PixelFont(const QString& family, int pixels, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Changes one role on a copy of the widget's palette and sets the copy back, so the widget's other
// roles stay as they were.
void SetColor(QWidget* widget, QPalette::ColorRole role, int value)
{
    QPalette palette = widget->palette();
    palette.setColor(role, ordalo::ClassLibraryColor(value));
    widget->setPalette(palette);
}

TwLabel* CaptionLabel(const char* caption, const QRect& place, QWidget* parent)
{
    auto* label = new TwLabel(parent);
    label->SetCaption(caption);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    SetColor(label, QPalette::WindowText, kPlatePen);
    return label;
}

TwEdit* Box(const QRect& place, QWidget* parent)
{
    auto* edit = new TwEdit(parent);
    edit->setGeometry(place);
    edit->setFont(PixelFont(QStringLiteral("굴림체"), 12, true));
    // The validator is parented to its edit and goes with it; each box gets its own.
    edit->setValidator(new ordalo::Cp949LengthValidator(kMaxBoxBytes, edit));
    // Half-width Latin input, as for an ID typed on a Korean keyboard.
    edit->setInputMethodHints(Qt::ImhPreferLatin | Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
    return edit;
}

QToolButton* SpeedButton(const char* caption, const QRect& place, QWidget* parent)
{
    auto* plate = new ordalo::SpeedButtonPlate(QString::fromUtf8(caption), ordalo::ClassLibraryColor(kPlateBrush),
                                               ordalo::ClassLibraryColor(kPlatePen), parent);
    plate->setGeometry(place);
    // The plate is handed back through its button, the part that is clicked; the plate itself is
    // owned by `parent`, and LoginUi holds only the button.
    return plate->Button();
}

// The lost-ID hint; the telephone number is a setting and is left out, sign
// and all, while it is not set.
QString HintText()
{
    // Example: with the phone unset, the text ends after its second line; with it set, " ☎(", the
    // number and ")" follow on that line.
    const std::string phone = ordalo::siteSettings().value(ordalo::SiteSettings::Key::HelpPhone);
    QString text = QStringLiteral("회원 아이디 또는 비밀번호 분실시 Ordalo\n고객만족센터로 연락바랍니다.");
    if (!phone.empty())
        text += QStringLiteral(" ☎(") + QString::fromStdString(phone) + QStringLiteral(")");
    return text;
}

} // namespace

namespace ordalo::forms {

void BuildLogin(LoginUi& ui, QWidget& window, TINetDetector::Check onlineCheck)
{
    window.setObjectName(QStringLiteral("frmLogin"));
    // A fixed border and a title without a system menu, hence no close box.
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    window.setWindowTitle(QStringLiteral("사용자 로그인"));
    window.setFixedSize(585, 198);
    // With no primary screen, the window is not centred and is left where the system places it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window.size(), screen->geometry()));
    window.setFont(PixelFont(QStringLiteral("돋움"), 12, false));
    SetColor(&window, QPalette::Window, kFormColor);
    // This makes the widget fill its background with the Window colour set above.
    window.setAutoFillBackground(true);

    ui.wLabel2 = CaptionLabel("사용자 ID", QRect(14, 20, 76, 24), &window);
    ui.EditID = Box(QRect(96, 20, 140, 24), &window);
    ui.wLabel3 = CaptionLabel("패스워드", QRect(14, 52, 76, 24), &window);
    ui.EditPwd = Box(QRect(96, 52, 140, 24), &window);
    ui.EditPwd->setEchoMode(QLineEdit::Password);
    // The style is made without a parent and then given the password edit as parent, so it is
    // deleted with the edit; setStyle alone does not take ownership of it.
    auto* stars = new ordalo::StarPasswordStyle();
    stars->setParent(ui.EditPwd);
    ui.EditPwd->setStyle(stars);

    ui.cbID = new QCheckBox(QStringLiteral("ID 저장"), &window);
    ui.cbID->setGeometry(96, 84, 120, 20);

    ui.spLogin = SpeedButton("로그인", QRect(246, 20, 80, 24), &window);
    ui.spEnd = SpeedButton("종  료", QRect(246, 52, 80, 24), &window);
    ui.spJoin = SpeedButton("회원가입", QRect(14, 156, 150, 28), &window);
    ui.spRemote = SpeedButton("원격지원", QRect(176, 156, 150, 28), &window);

    ui.Label1 = new QLabel(HintText(), &window);
    ui.Label1->setGeometry(14, 110, 314, 36);
    ui.Label1->setFont(PixelFont(QStringLiteral("돋움"), 12, true));
    SetColor(ui.Label1, QPalette::WindowText, kHintColor);

    ui.Image1 = new QLabel(&window);
    ui.Image1->setGeometry(332, 18, 241, 161);
    // The picture is stretched to 241 x 161, whatever its own size.
    ui.Image1->setScaledContents(true);

    ui.IsOnline = new TINetDetector(&window, std::move(onlineCheck));
    ui.IsOnline->setInterval(1000);

    // Each widget gets the name of its LoginUi member as its object name.
    const std::pair<QWidget*, const char*> names[] = {
        {ui.wLabel2, "wLabel2"},   {ui.EditID, "EditID"},   {ui.wLabel3, "wLabel3"}, {ui.EditPwd, "EditPwd"},
        {ui.cbID, "cbID"},         {ui.spLogin, "spLogin"}, {ui.spEnd, "spEnd"},     {ui.spJoin, "spJoin"},
        {ui.spRemote, "spRemote"}, {ui.Label1, "Label1"},   {ui.Image1, "Image1"},
    };
    for (const auto& [widget, name] : names)
        widget->setObjectName(QString::fromLatin1(name));
    ui.IsOnline->setObjectName(QStringLiteral("IsOnline"));

    // Tab runs from the ID box to the password box and then to the check box; the speed buttons
    // never take focus.
    QWidget::setTabOrder(ui.EditID, ui.EditPwd);
    QWidget::setTabOrder(ui.EditPwd, ui.cbID);
}

} // namespace ordalo::forms
