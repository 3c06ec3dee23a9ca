#include "gui/login/Unit_login.h"

#include "foundation/Base64.h"
#include "foundation/Cp949.h"
#include "foundation/FileNames.h"
#include "foundation/MD_Const.h"
#include "foundation/RequiredSetting.h"
#include "foundation/ScreenHooks.h"
#include "foundation/SiteSettings.h"
#include "foundation/Strings.h"
#include "platform/system/StartProgram.h"
#include "platform/widgets/DeferredError.h"
#include "platform/widgets/TwEdit.h"
#include "platform/widgets/VirtualKey.h"

#include <QCheckBox>
#include <QImageReader>
#include <QLabel>
#include <QPointer>
#include <QToolButton>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <utility>

TfrmLogin* frmLogin = nullptr;

namespace {

// The remembered ID is stored in the registry as base64 of its CP949 bytes.
std::string EncodeRegText(const std::string& utf8)
{
    return ordalo::Base64Encode(ordalo::Utf8ToCp949(utf8));
}

std::string DecodeRegText(const std::string& value)
{
    return ordalo::Cp949ToUtf8(ordalo::Base64Decode(value).value_or(std::string()));
}

// Everything the last sign-in filled; the e-mail address stays.
void ClearSignedInUser()
{
    UserChk.User_NM.clear();
    UserChk.User_ID.clear();
    UserChk.Result_Msg.clear();
    UserChk.User_Key.clear();
    UserChk.User_Group_CD.clear();
    UserChk.Pay_Form.clear();
    UserChk.SSO_Site.clear();
    UserChk.Goods_List_View_Type.clear();
    UserChk.Object_Detail_CD.clear();
    UserChk.Pharmacy_Name.clear();
    UserChk.LoginOK = false;
}

// The routine of the main window that the program block was to wire.
template <class Routine>
const Routine& Wired(const Routine& routine, const char* what)
{
    if (!routine)
        throw std::logic_error(std::string("the login window is not wired to the main window's ") + what);
    return routine;
}

} // namespace

TfrmLogin::TfrmLogin(TINetDetector::Check onlineCheck)
{
    ordalo::forms::BuildLogin(*this, *this, std::move(onlineCheck));

    OnCreate = [this](QObject* Sender) { FormCreate(Sender); };
    OnShow = [this](QObject* Sender) { FormShow(Sender); };
    connect(spLogin, &QToolButton::clicked, this, [this] { Button1Click(spLogin); });
    connect(spEnd, &QToolButton::clicked, this, [this] { Button2Click(spEnd); });
    connect(spJoin, &QToolButton::clicked, this, [this] { spJoinClick(spJoin); });
    connect(spRemote, &QToolButton::clicked, this, [this] { spJoinClick(spRemote); });
    for (TwEdit* edit : {EditID, EditPwd})
        edit->OnKeyDown = [this](TwEdit* sender, int& key, Qt::KeyboardModifiers) { EditIDKeyPress(sender, key); };
}

void TfrmLogin::FormCreate(QObject*)
{
    cbID->setChecked(ordalo::Base64Decode(ReadRegValue("KUAD")) == std::optional<std::string>("1"));
    if (cbID->isChecked())
        EditID->SetText(DecodeRegText(ReadRegValue("KTMS")));
}

void TfrmLogin::FormShow(QObject*)
{
    // A picture that is missing or cannot be read is reported through the
    // application's error dialog once the window is up; the window works
    // all the same, without it.
    Image1->clear();
    const std::filesystem::path file = ordalo::FileInFolder(ProgramDir, "sample.jpg");
    QImageReader reader(QString::fromStdString(file.string()));
    const QImage picture = reader.read();
    if (picture.isNull()) {
        std::error_code ec;
        const bool missing = !std::filesystem::exists(file, ec);
        RaiseLater(this,
                   std::make_exception_ptr(std::runtime_error(
                       "\"" + file.string() + "\" " + (missing ? kNoPictureError : kUnreadablePictureError))));
    } else {
        Image1->setPixmap(QPixmap::fromImage(picture));
    }
    EditID->setFocus();
}

void TfrmLogin::Button1Click(QObject*)
{
    if (!IsOnline->Online()) {
        ordalo::screen::ShowMessage(kOfflineMessage);
        return;
    }
    const std::string id = ordalo::Trim(EditID->Text());
    const std::string pwd = ordalo::Trim(EditPwd->Text());

    ++Attempts;
    if (Attempts >= 3) {
        ordalo::screen::ShowMessage(kLastPressMessage);
        Wired(Host.CloseMainWindow, "close")();
        return;
    }
    if (id.empty()) {
        ordalo::screen::ShowMessage(kNoIdMessage);
        return;
    }
    if (pwd.empty()) {
        ordalo::screen::ShowMessage(kNoPasswordMessage);
        return;
    }

    ClearSignedInUser();
    if (cbID->isChecked()) {
        WriteRegValue("KUAD", EncodeRegText("1"));
        WriteRegValue("KTMS", EncodeRegText(EditID->Text()));
    } else {
        WriteRegValue("KUAD", EncodeRegText("0"));
    }
    WriteRegValue("ROCD", EncodeRegText("0"));

    // The sign-in pumps events while it waits: the window may see further
    // presses meanwhile, and must still be there afterwards.
    const QPointer<TfrmLogin> self(this);
    const int result = Wired(Host.WebLogin, "sign-in")(id, pwd);
    if (!self)
        return;
    if (result == 0)
        close();
    else
        ordalo::screen::ShowMessage(UserChk.Result_Msg);
}

void TfrmLogin::Button2Click(QObject*)
{
    close();
    Wired(Host.CloseMainWindow, "close")();
}

void TfrmLogin::spJoinClick(QObject* Sender)
{
    using Key = ordalo::SiteSettings::Key;
    const bool remote = Sender == spRemote;
    const auto base = ordalo::RequiredSiteValue(remote ? Key::AgentUrl : Key::MallUrl);
    if (!base)
        return;
    // Nothing is waited for and a failed start is not reported.
    ordalo::OpenOutsidePage(IEPath,
                            *base + (remote ? "/QuvoAppAgentSetup.exe" : "/member/join/memCheckForm.do?mallType=2"));
}

void TfrmLogin::EditIDKeyPress(QObject* Sender, int& Key)
{
    // Only Enter and Esc act here: any other key, "(" included, is typed
    // into the box, so an ID or password may hold it.
    if (Key == kVkReturn) {
        Key = 0;
        if (Sender == EditID)
            EditPwd->setFocus();
        else
            Button1Click(spLogin);
    } else if (Key == kEsc) {
        Key = 0;
        close();
    }
}
