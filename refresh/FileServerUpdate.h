#pragma once

#include "refresh/FetchedFile.h"
#include "refresh/FileVerifier.h"
#include "refresh/VersionList.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class TNMFTP;

namespace ordalo {

class SiteSettings;

// The update from the file server that follows a successful sign-in: the
// unzip library when it is missing, the version list, every listed file
// newer than the version recorded for it, then either the program package
// handed to the updater or the catalogue package unpacked into the program
// folder for the import.
//
// Every delivered file is verified against the operator's public key with
// the minisign signature "<name>.minisig" published beside it, made for a
// file of that name, before it is started, unpacked, copied or installed; a
// file that fails is deleted, neither installed nor recorded, and the update
// goes on with the next one. Once the update is done, the error dialog tells
// which files it refused and why. A listed archive counts as installed when it
// unpacked without an error, also when nothing in it was newer than the
// files present. The program package's version is recorded only once the
// updater it brought has started, and so is its signed time.
//
// The version list, the catalogue package and every listed file are ordered
// by the time their signature says they were made, recorded under the file's
// name beside the versions of the listed files: the version list and the catalogue package,
// which carry no version, are taken only when signed no earlier than the one
// taken last (the same file again is taken); a listed file, whose version
// lives only in the list and not in its signature, only when signed later
// than the file taken for the version recorded. So an older signed file
// served again, under its own version or a newer one, is refused like one
// whose signature does not hold: nothing is recorded, installed or started
// for it. A name without a recorded time (never taken, or taken before the
// times of listed files were recorded) takes the file and records its time.
// A signature without a time is refused, and so is one made more than
// kLargestClockLead after the client's clock: recorded, it would refuse every
// file signed after it.
//
// Every download has a byte cap (the version list 4 MiB, a signature
// FileVerifier::kMaxSignatureSize, everything else 512 MiB) and ends when it
// moves too slowly (TNMFTP::TimeOut, kLowestRate); either way the update
// ends with the FTP client's error. Every file the update fetches or stages
// is removed on every way out of it (FetchedFile), and the half-written files
// of a killed run are removed at its start.
//
// Catalogue text files in the program folder when the update begins are
// what an import cut short left behind: they are deleted before anything is
// unpacked, so the catalogue the import finds afterwards never depends on
// where an earlier run ended. Every other file present is kept or replaced
// as the unpacking decides (replaced only by a newer archived one).
//
// Without a usable public key nothing is fetched: the settings error is
// shown and the update returns 0, so the start-up goes on without a new
// catalogue.
//
// The main window owns the FTP client and supplies the system routines and
// its own part through Environment; the wait window and the message box are
// reached through the screen's hooks (ScreenHooks.h), so this class links no
// widgets. Errors of the FTP client and of the program folder are not
// caught: they leave UpdateProductData for the application's error dialog.
class FileServerUpdate {
public:
    // The file server's settings; none of them is ever shown or logged.
    struct Settings {
        std::string FtpHost;
        std::string FtpUser;
        std::string FtpPassword;
        std::string FtpPort;       // decimal text; empty or not a whole number gives 20119
        std::string FilePublicKey; // minisign public key of the file server's operator
        int FallbackPort = 7094;   // tried when the configured port fails
        // Seconds the file server may keep a connection, an answer or a
        // download waiting without a byte before the request fails (the
        // client's TimeOut); 0 waits as long as it takes.
        int FtpTimeoutSeconds = 0;
    };

    // What one unpacking did: the files it extracted, and whether it failed
    // (see UnzipFile's Failed).
    struct Unpacked {
        int count = 0;
        bool failed = false;
    };

    // What the program around the update supplies. A routine left empty
    // does nothing (and a missing unzip or start counts as a failed step).
    struct Environment {
        std::string ProgramDir;
        std::function<std::string(const std::string& name)> ReadRegValue;
        std::function<bool(const std::string& name, const std::string& value)> WriteRegValue;
        // Unpacks every entry of the archive into the folder.
        std::function<Unpacked(const std::string& zipFileName, const std::string& extractDir)> UnzipFile;
        // Starts a program without arguments and without waiting; true once it runs.
        std::function<bool(const std::string& program, const std::string& workingDir)> StartProgram;
        std::function<void()> Close;     // the main window's close (its exit question follows)
        std::function<void()> Terminate; // the application quits when control returns to its loop
    };

    // A delivered file that was not installed, and why.
    struct Refusal {
        std::string name; // as listed (CP949 bytes)
        std::string reason;
    };

    static constexpr int kDefaultPort = 20119;
    static constexpr const char* kWaitCaption = "Ordalo의 상품데이터를 다운받고 있습니다";
    static constexpr const char* kProgramPackage = "Ordalo_pro.zip";
    static constexpr const char* kUpdater = "UpOrdalo.exe";
    // The errors the update shows itself.
    static constexpr const char* kNoPublicKeyError =
        "설정 파일(ordalo.conf)의 FilePublicKey 값이 없거나 minisign 공개 키가 아닙니다.\n"
        "파일 서버의 자료를 받지 않았습니다.";
    // Why a delivered file is refused when the server has no signature for
    // it (the verifier's reasons are in FileVerifier.h).
    static constexpr const char* kNoSignatureRefusal = "서명 파일이 없습니다";
    // Why a delivered file is refused although its signature holds.
    static constexpr const char* kOlderFileRefusal =
        "파일 서버가 이미 받은 파일보다 먼저 서명된(오래된) 파일을 내놓았습니다";
    static constexpr const char* kNoSignedTimeRefusal = "서명의 신뢰 주석에 서명 시각(timestamp)이 없습니다";
    static constexpr const char* kFutureFileRefusal =
        "파일 서버가 이 컴퓨터의 시각보다 하루 넘게 나중에 서명된(미래의) 파일을 내놓았습니다. "
        "서명한 컴퓨터와 이 컴퓨터의 시계를 확인해야 합니다";
    // How far (seconds) a signed time may stand ahead of the client's clock:
    // a clock some hours off passes, a signing machine's wrong year does not.
    static constexpr std::uint64_t kLargestClockLead = 24 * 60 * 60;
    // The first line of what the update tells once it is done when it refused
    // files; a line per refused file follows, its name and why.
    static constexpr const char* kRefusedFilesError = "파일 서버에서 받은 파일 가운데 다음 파일은 쓰지 않았습니다.";
    // The last line of the message box when the program folder's "Temp"
    // cannot be made; the folder's path stands on its first line.
    static constexpr const char* kNoTempFolderMessage = "폴더를 생성할수 없습니다.(공유확인)";
    static constexpr const char* kUpdaterError =
        "새 프로그램을 받았지만 업데이트 프로그램(UpOrdalo.exe)을 실행할 수 없습니다.\n"
        "프로그램을 다시 시작하면 업데이트를 다시 받습니다.";

    FileServerUpdate(TNMFTP& ftp, Settings settings, Environment environment);
    FileServerUpdate(const FileServerUpdate&) = delete;
    FileServerUpdate& operator=(const FileServerUpdate&) = delete;

    // Connects on the configured port, else on the fallback port; no error
    // leaves it (a failed connection shows at the first download). True.
    bool ConnectFtp();

    // The whole update; the number of files the last unpacking extracted,
    // 0 when nothing was unpacked (then the caller runs no import).
    int UpdateProductData();

    // Starts the updater that the verified program package of this update
    // unpacked into "Temp" (in the program folder) and asks the application
    // to quit; then the package's version and signed time are recorded.
    // Without such a package nothing is started; an updater that does not
    // start is shown as an error, and the program goes on with its version
    // unrecorded.
    void RunUpdater();

    // The progress of a download, shown in the wait window. The owner of the
    // client binds the client's progress event to it (the main window does,
    // in BindEvents).
    void NMFTP1PacketRecvd(std::int64_t total, std::int64_t received);

    // The files of the last UpdateProductData that failed verification or
    // their install step.
    const std::vector<Refusal>& Refused() const { return m_refused; }

    // The port a port setting names: 20119 when empty or not a whole number.
    static int PortFromSetting(const std::string& ftpPort);

    // The file server's settings as the site settings hold them.
    static Settings SettingsFrom(const SiteSettings& site);

    // The program's own routines: ProgramDir, the settings store and the
    // program start. The main window adds UnzipFile (with its Zip1), Close
    // and Terminate.
    static Environment ProgramEnvironment();

private:
    // How a file's signed time must stand to the one recorded for its name.
    enum class SignedOrder { NotEarlier, Later };
    // A verified listed file and the time its signature was made.
    struct TakenFile {
        VersionEntry entry;
        std::uint64_t signedAt = 0;
    };

    FetchedFile fetchIntoProgramDir(const std::string& name, std::uintmax_t maxBytes);
    void fetchLibrary(const std::string& remoteName);
    bool verified(const std::filesystem::path& file, const std::string& remoteName);
    std::optional<std::string> verifiedSignature(const std::filesystem::path& file, const std::string& remoteName);
    std::optional<std::uint64_t> verifiedInOrder(const std::filesystem::path& file, const std::string& remoteName,
                                                 SignedOrder order);
    void recordSignedTime(const std::string& remoteName, std::uint64_t signedAt);
    void installListedFile(const VersionEntry& entry);
    bool copyIntoProgramDir(const std::filesystem::path& from, const std::string& name);
    Unpacked unzip(const std::filesystem::path& zip, const std::filesystem::path& folder);
    void record(const TakenFile& taken);
    bool start(const std::filesystem::path& program, const std::filesystem::path& workingDir);
    void refuse(const std::string& name, const std::string& reason);

    TNMFTP& m_ftp;
    Settings m_settings;
    Environment m_env;
    FileVerifier m_verifier;
    std::filesystem::path m_programDir;
    std::filesystem::path m_temp;
    int m_lastCount = 0;
    std::optional<TakenFile> m_package; // the verified program package that came, if any
    std::vector<Refusal> m_refused;
};

} // namespace ordalo
