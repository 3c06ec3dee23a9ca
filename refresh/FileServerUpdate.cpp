#include "refresh/FileServerUpdate.h"

#include "foundation/Base64.h"
#include "foundation/Cp949.h"
#include "foundation/FileNames.h"
#include "foundation/MD_Const.h"
#include "foundation/Numbers.h"
#include "foundation/ScreenHooks.h"
#include "foundation/SiteSettings.h"
#include "foundation/Strings.h"
#include "foundation/zip/ZipDlls.h"
#include "platform/ftp/TNMFTP.h"
#include "platform/system/StartProgram.h"
#include "refresh/CatalogueImport.h"
#include "refresh/FetchedFile.h"
#include "refresh/VersionList.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <stdlib.h>
#include <unistd.h>

namespace ordalo {
namespace fs = std::filesystem;

namespace {

constexpr const char* kTempFolder = "Temp";
constexpr const char* kUnzipLibrary = kUnzipLibraryName;
constexpr const char* kVersionList = "version.ifo";
constexpr const char* kCataloguePackage = "ordalo.zip";
constexpr const char* kSignatureSuffix = ".minisig";
// A version list of this size would list hundreds of thousands of files.
constexpr std::uintmax_t kMaxVersionListSize = 4u << 20;
// Far above any program package, catalogue package or program file, far
// below what would fill the disk that holds the local database.
constexpr std::uintmax_t kMaxDeliveredFileSize = 512u << 20;

// The time the signature of a delivered file was made, as recorded when the
// file was last taken: beside the versions of the listed files, named so that
// no base64 name of a listed file can be the same.
std::string SignedTimeName(const std::string& name)
{
    return "SignedTime_" + Base64Encode(name);
}

// Seconds since 1970 by the client's clock (0 for a clock set before then).
std::uint64_t secondsNow()
{
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    return static_cast<std::uint64_t>(std::max<std::chrono::seconds::rep>(now.count(), 0));
}

// True when the name ends in `ending`, whatever the letter case: "X.ZIP" is
// as much an archive as "x.zip".
bool endsWithNoCase(std::string_view name, std::string_view ending)
{
    return name.size() >= ending.size() && EqualsNoCase(name.substr(name.size() - ending.size()), ending);
}

// The regular file (or link) of that name in the folder, whatever its letter case.
std::optional<fs::path> fileIn(const fs::path& folder, const std::string& name)
{
    const std::optional<fs::path> found = FindFileNoCase(folder, name);
    std::error_code ec;
    if (found && !fs::is_directory(fs::symlink_status(*found, ec)))
        return found;
    return std::nullopt;
}

// Deletes the file fileIn found, if any; like the program's own deletes, a
// failure leaves it as it was and reports nothing.
void removeFile(const std::optional<fs::path>& file)
{
    std::error_code ec;
    if (file)
        fs::remove(*file, ec);
}

std::string readVersionList(const fs::path& file)
{
    std::error_code ec;
    if (fs::file_size(file, ec) > kMaxVersionListSize || ec)
        throw std::runtime_error("파일 서버의 버전 목록(version.ifo)이 너무 크거나 읽을 수 없습니다.");
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw std::runtime_error("파일 서버의 버전 목록(version.ifo)을 읽을 수 없습니다.");
    return bytes;
}

} // namespace

FileServerUpdate::FileServerUpdate(TNMFTP& ftp, Settings settings, Environment environment)
    : m_ftp(ftp)
    , m_settings(std::move(settings))
    , m_env(std::move(environment))
    , m_verifier(m_settings.FilePublicKey)
    , m_programDir(m_env.ProgramDir)
{
}

int FileServerUpdate::PortFromSetting(const std::string& ftpPort)
{
    return ReadWholeNumber<int>(ftpPort).value_or(kDefaultPort);
}

FileServerUpdate::Settings FileServerUpdate::SettingsFrom(const SiteSettings& site)
{
    Settings settings;
    settings.FtpHost = site.value(SiteSettings::Key::FtpHost);
    settings.FtpUser = site.value(SiteSettings::Key::FtpUser);
    settings.FtpPassword = site.value(SiteSettings::Key::FtpPassword);
    settings.FtpPort = site.value(SiteSettings::Key::FtpPort);
    settings.FilePublicKey = site.value(SiteSettings::Key::FilePublicKey);
    settings.FtpTimeoutSeconds = site.ftpTimeoutSeconds();
    return settings;
}

FileServerUpdate::Environment FileServerUpdate::ProgramEnvironment()
{
    Environment env;
    env.ProgramDir = ProgramDir;
    env.ReadRegValue = [](const std::string& name) { return ::ReadRegValue(name); };
    env.WriteRegValue = [](const std::string& name, const std::string& value) { return ::WriteRegValue(name, value); };
    env.StartProgram = [](const std::string& program, const std::string& workingDir) {
        return StartProgram(program, {}, workingDir);
    };
    return env;
}

bool FileServerUpdate::ConnectFtp()
{
    try {
        m_ftp.Abort();
        m_ftp.Host = m_settings.FtpHost;
        m_ftp.UserID = m_settings.FtpUser;
        m_ftp.Password = m_settings.FtpPassword;
        // A file server that falls silent would otherwise hold the start-up
        // for good.
        m_ftp.TimeOut = m_settings.FtpTimeoutSeconds * 1000;
        m_ftp.Port = PortFromSetting(m_settings.FtpPort);
        m_ftp.Connect();
    } catch (...) {
        try {
            m_ftp.Port = m_settings.FallbackPort;
            m_ftp.Connect();
            // An empty remote folder means "stay where the login put us".
            m_ftp.ChangeDir(FtpRemoteDir);
        } catch (...) {
            m_ftp.Disconnect();
        }
    }
    screen::ProcessMessages();
    return true;
}

int FileServerUpdate::UpdateProductData()
{
    m_lastCount = 0;
    m_package.reset();
    m_refused.clear();
    // Without the operator's key nothing could be verified, so nothing
    // could be installed: a setting to mend, not files to refuse one by one.
    if (!m_verifier.hasKey()) {
        screen::ShowError(kNoPublicKeyError);
        return 0;
    }

    ConnectFtp();

    std::error_code ec;
    fs::current_path(m_programDir, ec);
    if (ec)
        throw std::runtime_error("프로그램 폴더로 이동할 수 없습니다: " + m_env.ProgramDir);
    m_temp = FileInFolder(m_programDir, kTempFolder);
    if (!fs::is_directory(m_temp, ec) && !fs::create_directory(m_temp, ec)) {
        screen::MsgBox("작업확인", "\n" + m_env.ProgramDir + "\x01| |" + kNoTempFolderMessage, "확 인", 2);
        if (m_env.Close)
            m_env.Close();
        return 0;
    }

    // Catalogue text files still here were left by a run cut short in its
    // import: the unpacking would keep them as not older than the package's
    // and so extract nothing, and no import would run. Gone before anything
    // is unpacked, the catalogue files present after the update are always
    // those of this update's catalogue package, extracted and counted. So
    // are the half-written files of a run killed while it wrote them.
    RemoveCatalogueFiles(m_programDir);
    RemoveStaleTemporaryFiles(m_programDir);

    if (!fileIn(m_programDir, kUnzipLibrary))
        fetchLibrary(kUnzipLibrary);

    const FetchedFile list = fetchIntoProgramDir(kVersionList, kMaxVersionListSize);
    if (const std::optional<std::uint64_t> signedAt =
            verifiedInOrder(list.path(), kVersionList, SignedOrder::NotEarlier)) {
        recordSignedTime(kVersionList, *signedAt);
        for (const VersionEntry& entry : ReadVersionList(readVersionList(list.path())))
            installListedFile(entry);
    }

    if (m_package) {
        RunUpdater();
    } else {
        const FetchedFile package = fetchIntoProgramDir(kCataloguePackage, kMaxDeliveredFileSize);
        if (const std::optional<std::uint64_t> signedAt =
                verifiedInOrder(package.path(), kCataloguePackage, SignedOrder::NotEarlier)) {
            if (!unzip(package.path(), m_programDir).failed)
                recordSignedTime(kCataloguePackage, *signedAt);
        }
        if (!fileIn(m_programDir, kUnzipLibrary))
            fetchLibrary("unZDll.dll");
    }

    screen::HideWait();
    // Without a word the pharmacist would only find the catalogue empty or
    // the program unchanged.
    if (!m_refused.empty()) {
        std::string text = kRefusedFilesError;
        for (const Refusal& refusal : m_refused)
            text += "\n" + Cp949ToUtf8(refusal.name) + ": " + refusal.reason;
        screen::ShowError(text);
    }
    return m_lastCount;
}

void FileServerUpdate::installListedFile(const VersionEntry& entry)
{
    if (RecordedVersion(m_env.ReadRegValue ? m_env.ReadRegValue(RecordedVersionName(entry)) : "") >= entry.version)
        return;

    const std::string localName = Cp949ToUtf8(entry.name);
    removeFile(fileIn(m_temp, localName));
    FetchedFile fetched(m_temp / localName);
    m_ftp.Download(FtpRemoteDir + entry.name, fetched.path(), kMaxDeliveredFileSize);
    screen::ProcessMessages();

    bool installed = false;
    bool package = false;
    // The same signed bytes served under a newer version would otherwise be
    // taken, and recorded, as that version.
    const std::optional<std::uint64_t> signedAt = verifiedInOrder(fetched.path(), entry.name, SignedOrder::Later);
    if (signedAt) {
        if (entry.name == kProgramPackage) {
            // Its files may be in "Temp" already, from an earlier try.
            installed = package = !unzip(fetched.path(), m_temp).failed;
            if (package)
                m_package = TakenFile{entry, *signedAt};
        } else if (endsWithNoCase(localName, ".zip")) {
            if (!entry.deleteName.empty())
                removeFile(fileIn(m_programDir, Cp949ToUtf8(entry.deleteName)));
            installed = !unzip(fetched.path(), m_programDir).failed;
        } else if (endsWithNoCase(localName, ".exe")) {
            // A fetched file carries no run bit; it gets one once it is verified.
            std::error_code ec;
            fs::permissions(fetched.path(), fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                            fs::perm_options::add, ec);
            installed = start(fetched.path(), m_programDir);
            // A started program stays in "Temp" while it runs (as its running
            // image could not be deleted on the original platform); a script
            // would still need to read it.
            if (installed)
                fetched.keep();
        } else {
            installed = copyIntoProgramDir(fetched.path(), localName);
        }
        if (!installed)
            refuse(entry.name, "설치하지 못했습니다");
    }
    // The package's version waits for its updater to start.
    if (installed && !package)
        record({entry, *signedAt});
}

// The version first: a run ended between the two writes leaves a version
// without its time, which takes the next version as the first update does,
// never a time without its version, which would refuse the file served again.
void FileServerUpdate::record(const TakenFile& taken)
{
    if (m_env.WriteRegValue)
        m_env.WriteRegValue(RecordedVersionName(taken.entry), RecordedVersionValue(taken.entry.version));
    recordSignedTime(taken.entry.name, taken.signedAt);
}

FetchedFile FileServerUpdate::fetchIntoProgramDir(const std::string& name, std::uintmax_t maxBytes)
{
    removeFile(fileIn(m_programDir, name));
    FetchedFile fetched(m_programDir / name);
    m_ftp.Download(FtpRemoteDir + name, fetched.path(), maxBytes);
    screen::ProcessMessages();
    return fetched;
}

// The unzip library is loaded from the program folder, so a fetched one
// waits in "Temp" until it is verified and only then takes its place.
void FileServerUpdate::fetchLibrary(const std::string& remoteName)
{
    removeFile(fileIn(m_temp, remoteName));
    const FetchedFile fetched(m_temp / remoteName);
    m_ftp.Download(FtpRemoteDir + remoteName, fetched.path(), kMaxDeliveredFileSize);
    screen::ProcessMessages();
    if (verified(fetched.path(), remoteName)) {
        std::error_code ec;
        fs::rename(fetched.path(), FileInFolder(m_programDir, kUnzipLibrary), ec);
        if (ec)
            refuse(remoteName, "프로그램 폴더에 넣지 못했습니다");
    }
}

bool FileServerUpdate::verified(const fs::path& file, const std::string& remoteName)
{
    return verifiedSignature(file, remoteName).has_value();
}

std::optional<std::string> FileServerUpdate::verifiedSignature(const fs::path& file, const std::string& remoteName)
{
    std::string signature;
    try {
        signature = m_ftp.DownloadText(FtpRemoteDir + remoteName + kSignatureSuffix, FileVerifier::kMaxSignatureSize);
    } catch (const EFtpError& e) {
        if (e.kind() != EFtpError::Kind::Refused && e.kind() != EFtpError::Kind::TooLarge)
            throw;
        refuse(remoteName, kNoSignatureRefusal);
        return std::nullopt;
    }
    std::string reason;
    if (m_verifier.Verify(file, signature, remoteName, &reason))
        return signature;
    refuse(remoteName, reason);
    return std::nullopt;
}

// A verified file's signed time, when it stands as `order` asks to the time
// recorded for its name (none recorded: any time does) and no more than
// kLargestClockLead ahead of the clock; otherwise the file is refused.
std::optional<std::uint64_t> FileServerUpdate::verifiedInOrder(const fs::path& file, const std::string& remoteName,
                                                               SignedOrder order)
{
    const std::optional<std::string> signature = verifiedSignature(file, remoteName);
    if (!signature)
        return std::nullopt;
    const std::optional<std::uint64_t> signedAt = FileVerifier::SignedTimestamp(*signature);
    if (!signedAt) {
        refuse(remoteName, kNoSignedTimeRefusal);
        return std::nullopt;
    }
    if (*signedAt > secondsNow() + kLargestClockLead) {
        refuse(remoteName, kFutureFileRefusal);
        return std::nullopt;
    }
    const std::string recorded = m_env.ReadRegValue ? m_env.ReadRegValue(SignedTimeName(remoteName)) : "";
    if (const std::optional<std::string> text = Base64Decode(recorded)) {
        if (const std::optional<std::uint64_t> last = ReadWholeNumber<std::uint64_t>(*text)) {
            if (order == SignedOrder::Later ? *signedAt <= *last : *signedAt < *last) {
                refuse(remoteName, kOlderFileRefusal);
                return std::nullopt;
            }
        }
    }
    return signedAt;
}

void FileServerUpdate::recordSignedTime(const std::string& remoteName, std::uint64_t signedAt)
{
    if (m_env.WriteRegValue)
        m_env.WriteRegValue(SignedTimeName(remoteName), Base64Encode(std::to_string(signedAt)));
}

// Copies through a new file beside the target and one rename, so the target
// is replaced whole or not at all (and a link in its place is replaced, not
// followed).
bool FileServerUpdate::copyIntoProgramDir(const fs::path& from, const std::string& name)
{
    const fs::path target = FileInFolder(m_programDir, name);
    std::error_code ec;
    if (fs::is_directory(fs::symlink_status(target, ec)))
        return false;
    std::string pattern = (m_programDir / ".install-XXXXXX").string();
    const int fd = mkstemp(pattern.data());
    if (fd < 0)
        return false;
    ::close(fd);
    const FetchedFile staged{fs::path(pattern)};
    fs::copy_file(from, staged.path(), fs::copy_options::overwrite_existing, ec);
    if (!ec)
        fs::permissions(staged.path(),
                        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read,
                        ec);
    if (!ec)
        fs::rename(staged.path(), target, ec);
    return !ec;
}

FileServerUpdate::Unpacked FileServerUpdate::unzip(const fs::path& zip, const fs::path& folder)
{
    const Unpacked unpacked = m_env.UnzipFile ? m_env.UnzipFile(zip.string(), folder.string()) : Unpacked{0, true};
    m_lastCount = unpacked.count;
    return unpacked;
}

bool FileServerUpdate::start(const fs::path& program, const fs::path& workingDir)
{
    return m_env.StartProgram && m_env.StartProgram(program.string(), workingDir.string());
}

void FileServerUpdate::RunUpdater()
{
    if (!m_package)
        return;
    const fs::path folder = Trim(m_env.ProgramDir);
    if (!start(FileInFolder(folder, kUpdater), folder)) {
        screen::ShowError(kUpdaterError);
        return;
    }
    record(*m_package);
    if (m_env.Terminate)
        m_env.Terminate();
}

void FileServerUpdate::NMFTP1PacketRecvd(std::int64_t total, std::int64_t received)
{
    // The wait window counts in ints: larger figures are scaled down alike.
    const std::int64_t largest = std::max(total, received);
    const std::int64_t scale = largest > INT_MAX ? largest / INT_MAX + 1 : 1;
    screen::ShowWait(kWaitCaption, static_cast<int>(total / scale), static_cast<int>(received / scale));
    screen::ProcessMessages();
}

void FileServerUpdate::refuse(const std::string& name, const std::string& reason)
{
    m_refused.push_back({name, reason});
}

} // namespace ordalo
