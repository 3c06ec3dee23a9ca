#include "refresh/FileServerUpdate.h"

#include "foundation/MD_Const.h"
#include "foundation/ScreenHooks.h"
#include "foundation/SiteSettings.h"
#include "foundation/Text.h"
#include "foundation/zip/ZipDlls.h"
#include "platform/ftp/TNMFTP.h"
#include "platform/system/StartProgram.h"
#include "refresh/CatalogueImport.h"
#include "refresh/VersionList.h"

#include <algorithm>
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
    m_ftp.OnPacketRecvd = [this](std::int64_t total, std::int64_t received) { NMFTP1PacketRecvd(total, received); };
}

FileServerUpdate::~FileServerUpdate()
{
    m_ftp.OnPacketRecvd = nullptr;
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
    env.WriteRegValue = [](const std::string& name, const std::string& value) {
        return ::WriteRegValue(name, value);
    };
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
        screen::MsgBox("작업확인", "\n" + m_env.ProgramDir + "\x01| |폴더를 생성할수 없습니다.(공유확인)", "확 인", 2);
        if (m_env.Close)
            m_env.Close();
        return 0;
    }

    // Catalogue text files still here were left by a run cut short in its
    // import: the unpacking would keep them as not older than the package's
    // and so extract nothing, and no import would run. Gone before anything
    // is unpacked, the catalogue files present after the update are always
    // those of this update's catalogue package, extracted and counted.
    RemoveCatalogueFiles(m_programDir);

    if (!fileIn(m_programDir, kUnzipLibrary))
        fetchLibrary(kUnzipLibrary);

    fetchIntoProgramDir(kVersionList);
    if (const auto list = fileIn(m_programDir, kVersionList)) {
        if (verified(*list, kVersionList)) {
            for (const VersionEntry& entry : ReadVersionList(readVersionList(*list)))
                installListedFile(entry);
        }
    }

    if (m_package) {
        RunUpdater();
    } else {
        fetchIntoProgramDir(kCataloguePackage);
        if (const auto package = fileIn(m_programDir, kCataloguePackage)) {
            if (verified(*package, kCataloguePackage))
                unzip(*package, m_programDir);
            removeFile(fileIn(m_programDir, kCataloguePackage));
        }
        if (!fileIn(m_programDir, kUnzipLibrary))
            fetchLibrary("unZDll.dll");
    }

    removeFile(fileIn(m_programDir, kVersionList));
    screen::HideWait();
    return m_lastCount;
}

void FileServerUpdate::installListedFile(const VersionEntry& entry)
{
    if (RecordedVersion(m_env.ReadRegValue ? m_env.ReadRegValue(RecordedVersionName(entry)) : "") >= entry.version)
        return;

    const std::string localName = Cp949ToUtf8(entry.name);
    removeFile(fileIn(m_temp, localName));
    const fs::path fetched = m_temp / localName;
    m_ftp.Download(FtpRemoteDir + entry.name, fetched);
    screen::ProcessMessages();

    bool installed = false;
    bool started = false;
    bool package = false;
    if (verified(fetched, entry.name)) {
        if (entry.name == kProgramPackage) {
            // Its files may be in "Temp" already, from an earlier try.
            installed = package = !unzip(fetched, m_temp).failed;
            if (package)
                m_package = entry;
        } else if (entry.name.find(".zip") != std::string::npos) {
            if (!entry.deleteName.empty())
                removeFile(fileIn(m_programDir, Cp949ToUtf8(entry.deleteName)));
            installed = !unzip(fetched, m_programDir).failed;
        } else if (entry.name.find(".exe") != std::string::npos) {
            // A fetched file carries no run bit; it gets one once it is verified.
            std::error_code ec;
            fs::permissions(fetched, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                            fs::perm_options::add, ec);
            installed = started = start(fetched, m_programDir);
        } else {
            installed = copyIntoProgramDir(fetched, localName);
        }
        if (!installed)
            refuse(entry.name, "설치하지 못했습니다");
    }
    // A started program stays in "Temp" while it runs (as its running image
    // could not be deleted on the original platform); a script would still
    // need to read it.
    if (!started)
        removeFile(fileIn(m_temp, localName));
    // The package's version waits for its updater to start.
    if (installed && !package)
        record(entry);
}

void FileServerUpdate::record(const VersionEntry& entry)
{
    if (m_env.WriteRegValue)
        m_env.WriteRegValue(RecordedVersionName(entry), RecordedVersionValue(entry.version));
}

void FileServerUpdate::fetchIntoProgramDir(const std::string& name)
{
    removeFile(fileIn(m_programDir, name));
    m_ftp.Download(FtpRemoteDir + name, m_programDir / name);
    screen::ProcessMessages();
}

// The unzip library is loaded from the program folder, so a fetched one
// waits in "Temp" until it is verified and only then takes its place.
void FileServerUpdate::fetchLibrary(const std::string& remoteName)
{
    removeFile(fileIn(m_temp, remoteName));
    const fs::path fetched = m_temp / remoteName;
    m_ftp.Download(FtpRemoteDir + remoteName, fetched);
    screen::ProcessMessages();
    if (verified(fetched, remoteName)) {
        std::error_code ec;
        fs::rename(fetched, FileInFolder(m_programDir, kUnzipLibrary), ec);
        if (ec)
            refuse(remoteName, "프로그램 폴더에 넣지 못했습니다");
    }
    removeFile(fileIn(m_temp, remoteName));
}

bool FileServerUpdate::verified(const fs::path& file, const std::string& remoteName)
{
    std::string signature;
    try {
        signature = m_ftp.DownloadText(FtpRemoteDir + remoteName + kSignatureSuffix, FileVerifier::kMaxSignatureSize);
    } catch (const EFtpError& e) {
        if (e.kind() != EFtpError::Kind::Refused && e.kind() != EFtpError::Kind::TooLarge)
            throw;
        refuse(remoteName, "서명 파일이 없습니다");
        return false;
    }
    std::string reason;
    if (m_verifier.Verify(file, signature, remoteName, &reason))
        return true;
    refuse(remoteName, reason);
    return false;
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
    const fs::path staged = pattern;
    fs::copy_file(from, staged, fs::copy_options::overwrite_existing, ec);
    if (!ec)
        fs::permissions(staged, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                    fs::perms::others_read, ec);
    if (!ec)
        fs::rename(staged, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(staged, ignored);
        return false;
    }
    return true;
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
