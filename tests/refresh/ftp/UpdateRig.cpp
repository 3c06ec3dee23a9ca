#include "UpdateRig.h"

#include "MinisignKeys.h"
#include "foundation/MD_Const.h"
#include "platform/system/StartProgram.h"
#include "refresh/UnzipFile.h"
#include "support/Wait.h"

namespace ordalo::test {
namespace fs = std::filesystem;

namespace {

constexpr const char* kUser = "pharmacy";
constexpr const char* kPassword = "ftp-Secret#1";

} // namespace

const MinisignKeys& operatorKeys()
{
    static const MinisignKeys keys;
    return keys;
}

const MinisignKeys& otherKeys()
{
    static const MinisignKeys keys;
    return keys;
}

std::string unzipLibrary()
{
    return readFile(ORDALO_PROGRAM_DIR "/UnzDll.dll");
}

std::string zipOf(const std::map<std::string, std::string>& files, const std::set<std::string>& programs)
{
    TempDir dir;
    std::vector<std::string> arguments = {"-q", "-j", "-X", (dir / "out.zip").string()};
    for (const auto& [name, bytes] : files) {
        writeFile(dir / name, bytes);
        fs::permissions(dir / name,
                        programs.count(name) ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
        arguments.push_back((dir / name).string());
    }
    runTool("zip", arguments);
    return readFile(dir / "out.zip");
}

bool waitForFile(const fs::path& file)
{
    return WaitUntil([&file] { return fs::exists(file); });
}

UpdateRig::UpdateRig()
{
    server.emplace(servedDir.path(), kUser, kPassword);
    fs::create_directory(program());
    writeFile(program() / "UnzDll.dll", unzipLibrary());
    // The unzip library is loaded from the program folder, like the program's.
    ProgramDir = program().string();
    settings.FtpHost = "127.0.0.1";
    settings.FtpUser = kUser;
    settings.FtpPassword = kPassword;
    settings.FtpPort = std::to_string(server->port());
    settings.FallbackPort = closedPort();
    settings.FilePublicKey = operatorKeys().publicKeyLine();
    screen->msgBox = [this](const std::string& caption, const std::string& text, const std::string&, int) {
        messages.push_back(caption + "|" + text);
        return 1;
    };
    screen->showWait = [this](const std::string& caption, int maximum, int position) {
        waits.push_back({caption, maximum, position});
    };
    screen->hideWait = [this] { ++hideWaits; };
    screen->showError = [this](const std::string& text) { errors.push_back(text); };
}

UpdateRig::~UpdateRig()
{
    std::error_code ec;
    fs::current_path(m_startDir, ec);
}

void UpdateRig::serve(const std::string& name, const std::string& bytes, Signature signature)
{
    const fs::path file = servedDir / name;
    writeFile(file, bytes);
    fs::remove(file.string() + ".minisig");
    switch (signature) {
    case Signature::Good: operatorKeys().sign(file); break;
    case Signature::Legacy: operatorKeys().sign(file, true); break;
    case Signature::None: break;
    case Signature::Bad:
        operatorKeys().sign(file);
        writeFile(file, bytes + "tampered");
        break;
    case Signature::OtherKey: otherKeys().sign(file); break;
    }
}

void UpdateRig::serveSignedAs(const std::string& name, const std::string& bytes, const std::string& signedAs)
{
    TempDir signing;
    writeFile(signing / signedAs, bytes);
    writeFile(servedDir / name, bytes);
    operatorKeys().sign(signing / signedAs, servedDir / (name + ".minisig"));
}

void UpdateRig::serveWithComment(const std::string& name, const std::string& bytes, const std::string& trustedComment)
{
    writeFile(servedDir / name, bytes);
    operatorKeys().sign(servedDir / name, servedDir / (name + ".minisig"), false, trustedComment);
}

void UpdateRig::misbehave(const FtpServer::Misbehaviour& misbehaviour)
{
    server.reset();
    server.emplace(servedDir.path(), kUser, kPassword, 0, misbehaviour);
    settings.FtpPort = std::to_string(server->port());
}

void UpdateRig::serveList(const std::string& lines, Signature signature)
{
    serve("version.ifo", "Ordalo version list\r\n" + lines, signature);
}

int UpdateRig::run()
{
    FileServerUpdate update(ftp, settings, environment());
    // The client's progress goes to the update, as the main window binds it.
    ftp.OnPacketRecvd = [&update](std::int64_t total, std::int64_t received) {
        update.NMFTP1PacketRecvd(total, received);
    };
    struct KeepRefusals {
        TNMFTP& ftp;
        FileServerUpdate& update;
        std::vector<FileServerUpdate::Refusal>& into;
        ~KeepRefusals()
        {
            into = update.Refused();
            ftp.OnPacketRecvd = nullptr;
        }
    } keep{ftp, update, refused};
    return update.UpdateProductData();
}

std::vector<std::string> UpdateRig::retrievedFiles() const
{
    std::vector<std::string> files;
    for (const std::string& name : server->retrieved())
        if (!name.ends_with(".minisig"))
            files.push_back(name);
    return files;
}

FileServerUpdate::Environment UpdateRig::environment()
{
    FileServerUpdate::Environment env;
    env.ProgramDir = program().string();
    env.ReadRegValue = [this](const std::string& name) {
        const auto found = registry.find(name);
        return found == registry.end() ? std::string() : found->second;
    };
    env.WriteRegValue = [this](const std::string& name, const std::string& value) {
        registry[name] = value;
        return true;
    };
    env.UnzipFile = [this](const std::string& zip, const std::string& folder) {
        unzipped.push_back(fs::path(zip).filename().string() + " -> " + fs::path(folder).filename().string());
        FileServerUpdate::Unpacked unpacked;
        unpacked.count = UnzipFile(this->zip, zip, folder, true, &unpacked.failed);
        return unpacked;
    };
    env.StartProgram = [this](const std::string& program, const std::string& workingDir) {
        started.push_back(fs::path(program).filename().string());
        return StartProgram(program, {}, workingDir);
    };
    env.Close = [this] { ++closes; };
    env.Terminate = [this] { ++terminates; };
    return env;
}

} // namespace ordalo::test
