#pragma once

#include "foundation/zip/Zip.h"
#include "platform/ftp/TNMFTP.h"
#include "refresh/FileServerUpdate.h"
#include "support/FtpServer.h"
#include "support/ScopedScreenHooks.h"
#include "support/TempDir.h"

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ordalo::test {

class MinisignKeys;

// How a file is offered: with a good signature, with a good one of
// minisign's legacy form (-l), with none, with one that does not match its
// bytes, or signed by another key.
enum class Signature { Good, Legacy, None, Bad, OtherKey };

// Everything around one update: a real FTP server on loopback with signed
// files, a program folder with the real unzip library in place (the
// extraction and the program start are the program's own), a registry in
// memory and a record of what the update asked of the window.
class UpdateRig {
public:
    UpdateRig();
    // Back in the folder the rig was made in: the update moves into the
    // program folder, which goes with the rig.
    ~UpdateRig();
    UpdateRig(const UpdateRig&) = delete;
    UpdateRig& operator=(const UpdateRig&) = delete;

    // What the update shows goes to the records below while the rig lives.
    ScopedScreenHooks screen;

    // Offers a file on the file server.
    void serve(const std::string& name, const std::string& bytes, Signature signature = Signature::Good);
    // Offers a file with the operator's good signature of a file named `signedAs`.
    void serveSignedAs(const std::string& name, const std::string& bytes, const std::string& signedAs);
    // Offers a file with the operator's good signature whose trusted comment
    // is this one (minisign -t), instead of the one minisign writes itself.
    void serveWithComment(const std::string& name, const std::string& bytes, const std::string& trustedComment);
    // Offers version.ifo: a header line, then these lines.
    void serveList(const std::string& lines, Signature signature = Signature::Good);

    // Offers everything from now on through a server that misbehaves so.
    void misbehave(const FtpServer::Misbehaviour& misbehaviour);

    // A fresh update object over the rig's client; runs UpdateProductData.
    int run();

    // The files the server was asked for since the last clear, signatures left out.
    std::vector<std::string> retrievedFiles() const;

    // The program folder, inside a folder of its own so that nothing outside
    // it but within reach of "../" is shared with other tests.
    std::filesystem::path program() const { return sandbox / "program"; }
    std::filesystem::path temp() const { return program() / "Temp"; }

    TempDir servedDir;
    TempDir sandbox;
    std::optional<FtpServer> server;
    TNMFTP ftp;
    FileServerUpdate::Settings settings;
    std::vector<FileServerUpdate::Refusal> refused; // of the last run
    TZip zip;                                       // the main window's Zip1

    std::map<std::string, std::string> registry;
    std::vector<std::string> unzipped; // archive, then " -> " and the folder's name
    std::vector<std::string> started;
    std::vector<std::string> messages; // caption, "|", text
    std::vector<std::string> errors;   // shown in the error dialog
    struct Wait {
        std::string caption;
        int maximum;
        int position;
    };
    std::vector<Wait> waits;
    int closes = 0;
    int terminates = 0;
    int hideWaits = 0;

private:
    FileServerUpdate::Environment environment();

    std::filesystem::path m_startDir = std::filesystem::current_path();
};

// The key pairs of the tests: the operator's and a stranger's.
const MinisignKeys& operatorKeys();
const MinisignKeys& otherKeys();

// The unzip library as the build lays it into the program folder.
std::string unzipLibrary();

// The bytes of a zip archive holding these files, made by the zip tool; the
// files named in `programs` are recorded with their owner's execute right.
std::string zipOf(const std::map<std::string, std::string>& files, const std::set<std::string>& programs = {});

// Waits until a program started in the background has written the file.
bool waitForFile(const std::filesystem::path& file);

} // namespace ordalo::test
