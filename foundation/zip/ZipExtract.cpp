// The extraction half of TZip: the parameter block, the call into the unzip
// library and the library's callback.

#include "foundation/MD_Const.h"
#include "foundation/ScreenHooks.h"
#include "foundation/zip/Zip.h"
#include "foundation/zip/ZipDlls.h"
#include "foundation/zip/ZipScreen.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <memory>
#include <utility>

using namespace unzdll;
using ordalo::ZipAnswer;
using ordalo::ZipBox;

namespace {

constexpr std::uint8_t kOptionBit0 = 1 << 0;
constexpr std::uint8_t kOptionBit1 = 1 << 1;
constexpr std::uint8_t kOptionBit2 = 1 << 2;
constexpr std::uint8_t kOptionBit3 = 1 << 3;
constexpr std::uint8_t kOptionBit4 = 1 << 4;
constexpr int kProgressMax = 65535;

std::int32_t boolField(bool value)
{
    return value ? kUnzTrue : kUnzFalse;
}

// Counts from the library are kept within 32 bits whatever it reports.
std::int32_t clampToInt32(std::int64_t n)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(n, INT32_MIN, INT32_MAX));
}

std::string recordText(const UnzCallbackRecord& record)
{
    return std::string(record.text, strnlen(record.text, sizeof record.text));
}

// Writes an answer into the record's text, cut at a character boundary.
void setRecordText(UnzCallbackRecord& record, const std::string& text)
{
    std::size_t length = std::min(text.size(), sizeof record.text - 1);
    while (length > 0 && length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        --length;
    std::memcpy(record.text, text.data(), length);
    record.text[length] = '\0';
}

std::string inQuotes(const std::string& name)
{
    return "\"" + name + "\"";
}

} // namespace

std::string TZip::NoFolderRefusal(const std::string& folder)
{
    return "Unable to extract files to:\n" + inQuotes(folder) + "\nThis folder does not exist.";
}

std::string TZip::CrcErrorQuestion(const std::string& name)
{
    return inQuotes(name) + " may be corrupted (CRC error).\nExtract this file anyway? ...";
}

std::string TZip::OlderFileQuestion(const std::string& name)
{
    return inQuotes(name) + " is older than the zipped file.\nOverwrite this file? ...";
}

std::string TZip::NotOlderFileQuestion(const std::string& name)
{
    return inQuotes(name)
        + " is the same age or newer than the zipped file.\nDo you really want to overwrite this file? ...";
}

std::string TZip::NewPasswordPrompt(const std::string& name)
{
    return "A new password is required for " + inQuotes(name);
}

std::int32_t TZip::Extract(bool Plain)
{
    Cancel = false;
    // Counts left from an earlier extraction must not speak for one that
    // never reaches the library.
    ErrCount = 0;
    FilesDone = 0;
    if (FileList.empty())
        return 0;
    if (DiskNumber() > 0) {
        ordalo::screen::ZipMessageBox(ordalo::kApplicationTitle, kMultiDiskRefusal, ZipBox::Information);
        return 0;
    }
    std::error_code ec;
    if (!ExtrBaseDir.empty() && !std::filesystem::is_directory(ExtrBaseDir, ec)) {
        ordalo::screen::ZipMessageBox(ordalo::kApplicationTitle, NoFolderRefusal(ExtrBaseDir), ZipBox::Information);
        return 0;
    }
    if (!LoadUnzDll())
        throw ZipException("Unable to load \"UnzDll.dll\".");

    // Both paths are made absolute before the current directory moves.
    const std::filesystem::path folder = std::filesystem::absolute(
        ExtrBaseDir.empty() ? std::filesystem::path(m_zipFileName).parent_path() : std::filesystem::path(ExtrBaseDir));
    TUnzipBlock block;
    BuildUnzipParams(block, (folder / "").string());
    std::filesystem::current_path(folder);
    m_callbackError = nullptr;
    std::int32_t result = 0;
    {
        std::unique_ptr<ordalo::TZipProgressWindow> form;
        if (ShowProgressDialog) {
            form = ordalo::screen::OpenZipProgress(*this);
            ProgressForm = form.get();
        }
        struct Unset {
            TZip& zip;
            ~Unset() { zip.ProgressForm = nullptr; }
        } unset{*this};
        if (form) {
            form->SetText(Plain ? "압축 해제 중..." : "데이타 베이스 압축 해제 중...");
            form->Show();
            ordalo::screen::ProcessMessages();
        }
        result = UnzDllExecEntry()(&block.Params);
    }
    if (m_callbackError)
        std::rethrow_exception(std::exchange(m_callbackError, nullptr));
    FSpecs.clear();
    return result;
}

std::uint32_t TZip::DiskNumber() const
{
    return EOCH.EndRecord[4] | (EOCH.EndRecord[5] << 8);
}

void TZip::BuildUnzipParams(TUnzipBlock& Block, const std::string& ExtractDir) const
{
    Block.ArchivePath = m_zipFileName.empty() ? std::string() : std::filesystem::absolute(m_zipFileName).string();
    Block.ExtractDir = ExtractDir;
    Block.Password = Password;
    Block.FileSpecs.assign(FSpecs.size(), UnzFileSpec{});
    for (std::size_t i = 0; i < FSpecs.size(); ++i)
        Block.FileSpecs[i].name = FSpecs[i].c_str();

    UnzParams& p = Block.Params;
    p = UnzParams{};
    p.callerRef = const_cast<TZip*>(this);
    p.version = kUnzInterfaceVersion;
    p.callback = &TZip::UnzCallback;
    p.password = Block.Password.empty() ? nullptr : Block.Password.c_str();
    const std::uint8_t o = ExtrOptions;
    p.optionBit2Alone = boolField((o & kOptionBit2) && !(o & (kOptionBit0 | kOptionBit1)));
    p.constMinusOne = -1;
    p.optionBit0 = boolField(o & kOptionBit0);
    p.optionBit1Alone = boolField((o & kOptionBit1) && !(o & kOptionBit0));
    p.optionBit4 = boolField(o & kOptionBit4);
    p.optionBits012Clear = boolField(!(o & (kOptionBit0 | kOptionBit1 | kOptionBit2)));
    p.specCount = static_cast<std::int32_t>(Block.FileSpecs.size());
    p.archivePath = Block.ArchivePath.c_str();
    p.fileSpecs = Block.FileSpecs.empty() ? nullptr : Block.FileSpecs.data();
    p.constThree = 3;
    p.extractDir = Block.ExtractDir.c_str();
    p.constSeven = 7;
}

std::int32_t TZip::UnzCallback(UnzCallbackRecord* Record)
{
    if (!Record || !Record->callerRef)
        return kCallbackStop;
    TZip& zip = *static_cast<TZip*>(Record->callerRef);
    // Nothing may unwind through the library: an error in a handler stops the
    // extraction and is raised again once the library has returned.
    try {
        if (!zip.Cancel)
            zip.HandleAction(*Record);
        ordalo::screen::ProcessMessages();
    } catch (...) {
        if (!zip.m_callbackError)
            zip.m_callbackError = std::current_exception();
        zip.Cancel = true;
    }
    return zip.Cancel ? kCallbackStop : kCallbackGoOn;
}

void TZip::HandleAction(UnzCallbackRecord& Record)
{
    switch (Record.actionCode) {
    case kActionFileBegins:
        CurrentFile = recordText(Record);
        if (OnZEDBeginFileEvent)
            OnZEDBeginFileEvent(*this, CurrentFile, Record.number, BatchCount, TotalBytesInBatch);
        break;
    case kActionProgress:
        BytesDone = clampToInt32(static_cast<std::int64_t>(BytesDone) + Record.number);
        if (OnZEDProgressEvent)
            OnZEDProgressEvent(*this, CurrentFile, Record.number, TotalBytesInBatch);
        if (ShowProgressDialog && ProgressForm)
            ProgressForm->SetPosition(static_cast<int>(
                std::clamp(static_cast<double>(BytesDone) * ProgressScale, 0.0, double(kProgressMax))));
        break;
    case kActionBatchEnds:
        if (OnZEDEndBatchEvent)
            OnZEDEndBatchEvent(*this, FilesDone, BatchCount, TotalBytesInBatch);
        if (ShowProgressDialog && ProgressForm)
            ProgressForm->Hide();
        break;
    case kActionFileCount: BatchCount = Record.number; break;
    case kActionTotalBytes:
        TotalBytesInBatch = Record.number;
        BytesDone = 0;
        FilesDone = 0;
        ErrCount = 0;
        ProgressScale =
            TotalBytesInBatch != 0 ? static_cast<float>(kProgressMax) / static_cast<float>(TotalBytesInBatch) : 1.0f;
        if (ShowProgressDialog && ProgressForm)
            ProgressForm->SetMax(kProgressMax);
        break;
    case kActionPassword: AskPassword(Record, recordText(Record)); break;
    case kActionCrcError: AskCrcError(Record, recordText(Record)); break;
    case kActionFileExists: AnswerFileExists(Record, recordText(Record)); break;
    case kActionFileEnds: {
        ++FilesDone;
        const int status = Record.number & 0xFF;
        if (status >= 4 && status <= 9)
            ++ErrCount;
        break;
    }
    default: // 4 (a message line), 7 and unknown codes
        break;
    }
}

void TZip::AskPassword(UnzCallbackRecord& Record, const std::string& name)
{
    HideProgress();
    const std::string prompt = Record.number == 3 ? NewPasswordPrompt(name) : kInvalidPasswordPrompt;
    const std::string answer = ordalo::screen::InputBox(ordalo::kApplicationTitle, prompt);
    if (!answer.empty()) {
        setRecordText(Record, answer);
        Record.value = 1;
        if (Record.number > 0)
            --Record.number;
    } else {
        const ZipAnswer again =
            ordalo::screen::ZipMessageBox(ordalo::kApplicationTitle, kNoPasswordQuestion, ZipBox::YesNo);
        if (again != ZipAnswer::Yes)
            Cancel = true;
        Record.value = 0;
        Record.number = 0;
    }
    ShowProgressAgain();
}

void TZip::AskCrcError(UnzCallbackRecord& Record, const std::string& name)
{
    HideProgress();
    const ZipAnswer answer =
        ordalo::screen::ZipMessageBox(ordalo::kApplicationTitle, CrcErrorQuestion(name), ZipBox::YesNoCancel);
    if (answer == ZipAnswer::Yes)
        Record.value = 1;
    else if (answer == ZipAnswer::No)
        Record.value = 0;
    else
        Cancel = true;
    ShowProgressAgain();
}

void TZip::AnswerFileExists(UnzCallbackRecord& Record, const std::string& name)
{
    const std::uint8_t o = ExtrOptions;
    if (!(o & (kOptionBit0 | kOptionBit1 | kOptionBit3))) {
        Record.number = 1;
        return;
    }
    if (o & (kOptionBit0 | kOptionBit1)) {
        Record.number = Record.value & 1;
        return;
    }
    HideProgress();
    const std::string text = (Record.value & 1) ? OlderFileQuestion(name) : NotOlderFileQuestion(name);
    const ZipAnswer answer = ordalo::screen::ZipMessageBox(ordalo::kApplicationTitle, text, ZipBox::YesNoCancel);
    Record.number = answer == ZipAnswer::Yes ? 1 : 0;
    if (answer == ZipAnswer::Cancel)
        Cancel = true;
    ShowProgressAgain();
}

void TZip::HideProgress()
{
    if (ProgressForm)
        ProgressForm->Hide();
}

void TZip::ShowProgressAgain()
{
    if (ProgressForm && !Cancel)
        ProgressForm->Show();
}
