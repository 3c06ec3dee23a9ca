/*
 * Tests for FileServerUpdate driven through UpdateRig. The rig serves files and their minisign
 * signatures from a local FTP server, and it owns a program folder with its Temp folder and a
 * registry map. It also records what the update started, unzipped, refused, showed and asked of
 * the main window. Each parameterised Case arranges what is served, runs the update once or more,
 * and then compares the last run's result, the recorded versions and the retrieved files, plus any
 * extra check. Further tests cover the ordering of signature times, servers that stall or never
 * stop sending, the content generator tool, settings parsing and progress scaling.
 */
#include "MinisignKeys.h"
#include "UpdateRig.h"
#include "foundation/Base64.h"
#include "foundation/SiteSettings.h"
#include "refresh/FileServerUpdate.h"
#include "refresh/FileVerifier.h"
#include "refresh/VersionList.h"
#include "support/ScopedScreenHooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <random>

using ordalo::FileServerUpdate;
using ordalo::FileVerifier;
using ordalo::test::readFile;
using ordalo::test::Signature;
using ordalo::test::UpdateRig;
using ordalo::test::waitForFile;
using ordalo::test::writeFile;
using ordalo::test::zipOf;
namespace fs = std::filesystem;

namespace {

using Registry = std::map<std::string, std::string>;
using Names = std::vector<std::string>;

// The catalogue package every case offers unless it says otherwise.
const std::map<std::string, std::string> kCatalogue = {{"ctg_disp.txt", "c"}, {"Goods_Info.txt", "g"}};

// These are the retrieved names when the version list brings nothing, as rig.retrievedFiles
// reports them. The .minisig companions are left out of that report; the first case's fuller check
// shows them interleaved.
const Names kListAndCatalogue = {"version.ifo", "ordalo.zip"};

// A valid archive without entries: unpacking it extracts nothing.
const std::string kEmptyArchive = std::string("PK\x05\x06", 4) + std::string(18, '\0');

// A script standing for a program: it writes a marker file into the folder
// it runs in.
std::string markerScript(const std::string& marker)
{
    // The marker is written relative to the working folder, so where the marker appears shows the
    // folder the program was started in.
    return "#!/bin/sh\necho ran > " + marker + "\n";
}

// The program package: the new program and its updater, made on a system
// that records run rights.
const std::map<std::string, std::string> kPackageFiles = {
    {"Ordalo_pro.exe", "new program"}, {"UpOrdalo.exe", markerScript("packaged.ran")}, {"p3.txt", "3"}};

// The updater installed in the program folder: the one that is started.
void plantUpdater(UpdateRig& rig, fs::perms rights = fs::perms::owner_all)
{
    // The updater writes updater.ran, and the updater inside the package writes packaged.ran. That
    // difference shows which copy ran.
    writeFile(rig.program() / "UpOrdalo.exe", markerScript("updater.ran"));
    // The default owner_all includes the run right. Passing only read and write leaves a file that
    // cannot be started.
    fs::permissions(rig.program() / "UpOrdalo.exe", rights);
}

std::string programPackage()
{
    return zipOf(kPackageFiles, {"Ordalo_pro.exe", "UpOrdalo.exe"});
}

// An archive whose one (stored) entry fails its CRC check.
std::string withCrcError()
{
    // The distinctive contents let the stored entry's bytes be found in the archive.
    const std::string contents = "q7Zx1!pLw9";
    std::string bytes = zipOf({{"crc.txt", contents}});
    // Changing one byte of the entry after zipping leaves its recorded CRC stale. If the contents
    // are not found, the archive is returned unchanged.
    const std::size_t at = bytes.find(contents);
    if (at != std::string::npos)
        bytes[at] = 'Q';
    return bytes;
}

// The recorded versions of listed files, without the signature times.
Registry versionsOf(const Registry& registry)
{
    // The SignedTime_ entries are dropped, so these cases compare only versions. Signature times
    // get their own tests further down.
    Registry versions;
    for (const auto& [name, value] : registry)
        if (!name.starts_with("SignedTime_"))
            versions.emplace(name, value);
    return versions;
}

std::vector<std::string> refusedNames(const UpdateRig& rig)
{
    // The names are returned in the order the update refused them.
    Names names;
    for (const FileServerUpdate::Refusal& refusal : rig.refused)
        names.push_back(refusal.name);
    return names;
}

struct Case {
    const char* name;
    std::function<void(UpdateRig&)> arrange;
    // What the last run must have done.
    const char* error; // part of the error's text; nullptr when none
    // The value the last run returns. It is checked only when no error is expected.
    int result;
    // The expected registry without its SignedTime_ entries, in the stored encoded form of keys
    // and values.
    Registry registry;
    Names retrieved;
    std::function<void(UpdateRig&)> check;
    // How many times the update runs against the same rig. Each expectation describes the last run
    // only.
    int runs = 1;
};

// gtest prints a parameter through this. std::function members cannot be printed, so only the name
// is written.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

const std::vector<Case> kCases = {
    {"ListedFileIsFetchedCopiedAndRecorded",
     [](UpdateRig& rig) {
         // Each list line is a name and a version, with an optional third field naming a
         // program-folder file to delete.
         rig.serveList("a.txt,3\r\n");
         rig.serve("a.txt", "A contents");
     },
     nullptr,
     2,
     {{"YS50eHQ=", "Mw=="}},
     {"version.ifo", "a.txt", "ordalo.zip"},
     [](UpdateRig& rig) {
         EXPECT_EQ(readFile(rig.program() / "a.txt"), "A contents");
         EXPECT_FALSE(fs::exists(rig.temp() / "a.txt"));
         EXPECT_EQ(readFile(rig.program() / "ctg_disp.txt"), "c") << "the catalogue is unpacked";
         EXPECT_FALSE(fs::exists(rig.program() / "ordalo.zip"));
         EXPECT_FALSE(fs::exists(rig.program() / "version.ifo"));
         // Each file's signature is fetched right after the file itself, and the list comes first.
         EXPECT_EQ(rig.server->retrieved(),
                   (Names{"version.ifo", "version.ifo.minisig", "a.txt", "a.txt.minisig", "ordalo.zip",
                          "ordalo.zip.minisig"}));
         // The wait window is hidden once at the end.
         EXPECT_EQ(rig.hideWaits, 1);
     }},
    {"SecondRunFetchesOnlyTheListAndTheCatalogue",
     [](UpdateRig& rig) {
         rig.serveList("a.txt,3\r\n");
         rig.serve("a.txt", "A contents");
     },
     nullptr,
     2,
     {{"YS50eHQ=", "Mw=="}},
     kListAndCatalogue,
     nullptr,
     2},
    {"EqualOrLowerListedVersionFetchesNothing",
     [](UpdateRig& rig) {
         rig.serveList("a.txt,3\r\nd.txt,2\r\n");
         rig.serve("a.txt", "A");
         rig.serve("d.txt", "D");
         // The registry already holds entries for both names, so neither listed version counts as
         // newer, and only the list and the catalogue come.
         rig.registry = {{"YS50eHQ=", "Mw=="}, {"ZC50eHQ=", "NQ=="}};
     },
     nullptr,
     2,
     {{"YS50eHQ=", "Mw=="}, {"ZC50eHQ=", "NQ=="}},
     kListAndCatalogue,
     [](UpdateRig& rig) { EXPECT_FALSE(fs::exists(rig.program() / "a.txt")); }},
    {"UnreadableRecordedVersionCountsAsZero",
     [](UpdateRig& rig) {
         rig.serveList("a.txt,3\r\n");
         rig.serve("a.txt", "A");
         // A value that is not Base64 reads as version 0. Version 3 is then newer, so the file
         // comes and the entry is rewritten.
         rig.registry = {{"YS50eHQ=", "not base64!"}};
     },
     nullptr,
     2,
     {{"YS50eHQ=", "Mw=="}},
     {"version.ifo", "a.txt", "ordalo.zip"},
     nullptr},
    {"ArchiveDeletesTheNamedFileThenUnpacksIntoTheProgramFolder",
     [](UpdateRig& rig) {
         // Blanks around the archive name are dropped. old.dll is deleted before b.zip is
         // unpacked.
         rig.serveList(" b.zip ,2,old.dll\r\n");
         rig.serve("b.zip", zipOf({{"b-inner.txt", "inner"}}));
         writeFile(rig.program() / "old.dll", "old");
     },
     nullptr,
     2,
     {{"Yi56aXA=", "Mg=="}},
     {"version.ifo", "b.zip", "ordalo.zip"},
     [](UpdateRig& rig) {
         EXPECT_FALSE(fs::exists(rig.program() / "old.dll"));
         EXPECT_EQ(readFile(rig.program() / "b-inner.txt"), "inner");
         EXPECT_FALSE(fs::exists(rig.temp() / "b.zip"));
         // Each entry has the form "archive -> folder name". The listed archive is unpacked before
         // the catalogue, and both go into the program folder.
         EXPECT_EQ(rig.unzipped,
                   (Names{"b.zip -> " + rig.program().filename().string(),
                          "ordalo.zip -> " + rig.program().filename().string()}));
     }},
    {"BlankAfterTheSecondCommaIsPartOfTheNameToDelete",
     [](UpdateRig& rig) {
         // Only the name field is trimmed. The blank after the second comma stays, so " old.dll"
         // is deleted and "old.dll" is kept.
         rig.serveList("b2.zip,2, old.dll\r\n");
         rig.serve("b2.zip", zipOf({{"b-inner.txt", "inner"}}));
         writeFile(rig.program() / " old.dll", "blank");
         writeFile(rig.program() / "old.dll", "kept");
     },
     nullptr,
     2,
     {{"YjIuemlw", "Mg=="}},
     {"version.ifo", "b2.zip", "ordalo.zip"},
     [](UpdateRig& rig) {
         EXPECT_FALSE(fs::exists(rig.program() / " old.dll"));
         EXPECT_EQ(readFile(rig.program() / "old.dll"), "kept");
     }},
    // "X.ZIP" is an archive and "X.EXE" a program, as "x.zip" and "x.exe" are.
    {"TheEndingDecidesWhateverItsLetterCase",
     [](UpdateRig& rig) {
         // Each of the four endings is matched without regard to letter case.
         rig.serveList("c.ZIP,1\r\nm.Zip,1\r\nX.EXE,1\r\ny.eXe,1\r\n");
         rig.serve("c.ZIP", zipOf({{"c-inner.txt", "inner"}}));
         rig.serve("m.Zip", zipOf({{"m-inner.txt", "inner"}}));
         rig.serve("X.EXE", markerScript("X.ran"));
         rig.serve("y.eXe", markerScript("y.ran"));
     },
     nullptr,
     2,
     {{"Yy5aSVA=", "MQ=="}, {"bS5aaXA=", "MQ=="}, {"WC5FWEU=", "MQ=="}, {"eS5lWGU=", "MQ=="}},
     {"version.ifo", "c.ZIP", "m.Zip", "X.EXE", "y.eXe", "ordalo.zip"},
     [](UpdateRig& rig) {
         for (const char* unpacked : {"c-inner.txt", "m-inner.txt"})
             EXPECT_EQ(readFile(rig.program() / unpacked), "inner") << unpacked;
         // Both programs are started in list order, and each writes its marker in the program
         // folder.
         EXPECT_EQ(rig.started, (Names{"X.EXE", "y.eXe"}));
         for (const char* ran : {"X.ran", "y.ran"})
             EXPECT_TRUE(waitForFile(rig.program() / ran)) << ran;
         for (const char* name : {"c.ZIP", "m.Zip", "X.EXE", "y.eXe"})
             EXPECT_FALSE(fs::exists(rig.program() / name)) << name << " is not copied";
     }},
    {"OnlyTheNamesEndingDecidesBetweenArchiveProgramAndFile",
     [](UpdateRig& rig) {
         // Only the last ending counts. notes.exe.txt is an ordinary file, and old.zip.bak is
         // copied, not unpacked.
         rig.serveList("notes.exe.txt,1\r\nold.zip.bak,1\r\n");
         rig.serve("notes.exe.txt", markerScript("notes.ran"));
         rig.serve("old.zip.bak", zipOf({{"bak-inner.txt", "inner"}}));
     },
     nullptr,
     2,
     {{"bm90ZXMuZXhlLnR4dA==", "MQ=="}, {"b2xkLnppcC5iYWs=", "MQ=="}},
     {"version.ifo", "notes.exe.txt", "old.zip.bak", "ordalo.zip"},
     [](UpdateRig& rig) {
         EXPECT_TRUE(rig.started.empty());
         EXPECT_EQ(readFile(rig.program() / "notes.exe.txt"), markerScript("notes.ran"));
         // The copied script must not carry the run right, even though its contents are a script.
         EXPECT_FALSE(fs::perms::none
                      != (fs::status(rig.program() / "notes.exe.txt").permissions() & fs::perms::owner_exec));
         EXPECT_EQ(readFile(rig.program() / "old.zip.bak"), readFile(rig.servedDir / "old.zip.bak"));
         EXPECT_FALSE(fs::exists(rig.program() / "bak-inner.txt"));
     }},
    {"CopyReplacesAFileWhateverItsLetterCase",
     [](UpdateRig& rig) {
         rig.serveList("a.txt,3\r\n");
         rig.serve("a.txt", "new");
         // An existing file whose name differs only in letter case is the one replaced, so no
         // second file a.txt appears beside it.
         writeFile(rig.program() / "A.TXT", "old");
     },
     nullptr,
     2,
     {{"YS50eHQ=", "Mw=="}},
     {"version.ifo", "a.txt", "ordalo.zip"},
     [](UpdateRig& rig) {
         EXPECT_EQ(readFile(rig.program() / "A.TXT"), "new");
         EXPECT_FALSE(fs::exists(rig.program() / "a.txt"));
     }},
    {"ProgramPackageGoesToItsUpdaterInsteadOfTheCatalogue",
     [](UpdateRig& rig) {
         // The program package is unpacked into Temp. The catalogue is then not fetched: the
         // retrieved list stops at the package.
         rig.serveList("Ordalo_pro.zip,5\r\n");
         rig.serve("Ordalo_pro.zip", programPackage());
         plantUpdater(rig);
     },
     nullptr,
     3,
     {{"T3JkYWxvX3Byby56aXA=", "NQ=="}},
     {"version.ifo", "Ordalo_pro.zip"},
     [](UpdateRig& rig) {
         EXPECT_EQ(readFile(rig.temp() / "Ordalo_pro.exe"), "new program");
         EXPECT_TRUE(fs::is_regular_file(rig.temp() / "UpOrdalo.exe"));
         EXPECT_FALSE(fs::exists(rig.temp() / "Ordalo_pro.zip"));
         EXPECT_FALSE(fs::exists(rig.program() / "ctg_disp.txt"));
         EXPECT_EQ(rig.started, Names{"UpOrdalo.exe"});
         // The updater started is the program folder's copy, and it runs in the program folder.
         EXPECT_TRUE(waitForFile(rig.program() / "updater.ran")) << "the program folder's updater, run there";
         EXPECT_FALSE(fs::exists(rig.program() / "packaged.ran"));
         // The main window is asked to terminate once and is never asked to close.
         EXPECT_EQ(rig.terminates, 1);
         EXPECT_EQ(rig.closes, 0);
         EXPECT_EQ(rig.hideWaits, 1);
         EXPECT_TRUE(rig.errors.empty());
     }},
    {"ProgramPackageWhoseFilesAreInTempAlreadyStillCame",
     [](UpdateRig& rig) {
         // Temp already holds every file of the package, dated an hour ahead, so unpacking
         // extracts nothing. The updater is still started, and terminate is still asked for.
         rig.serveList("Ordalo_pro.zip,5\r\n");
         rig.serve("Ordalo_pro.zip", programPackage());
         // Left by an earlier try whose updater did not start.
         fs::create_directory(rig.temp());
         for (const auto& [name, bytes] : kPackageFiles) {
             writeFile(rig.temp() / name, bytes);
             fs::permissions(rig.temp() / name, fs::perms::owner_all);
             fs::last_write_time(rig.temp() / name, fs::file_time_type::clock::now() + std::chrono::hours(1));
         }
         plantUpdater(rig);
     },
     nullptr,
     0,
     {{"T3JkYWxvX3Byby56aXA=", "NQ=="}},
     {"version.ifo", "Ordalo_pro.zip"},
     [](UpdateRig& rig) {
         EXPECT_EQ(rig.started, Names{"UpOrdalo.exe"});
         EXPECT_TRUE(waitForFile(rig.program() / "updater.ran"));
         EXPECT_EQ(rig.terminates, 1);
         EXPECT_FALSE(fs::exists(rig.program() / "ctg_disp.txt"));
     }},
    {"UpdaterThatCannotStartIsShownAndThePackageWaits",
     [](UpdateRig& rig) {
         rig.serveList("Ordalo_pro.zip,5\r\n");
         rig.serve("Ordalo_pro.zip", programPackage());
         // The updater lacks the run right, so starting it fails. kUpdaterError is shown, nothing
         // is terminated, and the registry stays empty, so the package is fetched again next time.
         plantUpdater(rig, fs::perms::owner_read | fs::perms::owner_write);
     },
     nullptr,
     3,
     {},
     {"version.ifo", "Ordalo_pro.zip"},
     [](UpdateRig& rig) {
         EXPECT_EQ(rig.started, Names{"UpOrdalo.exe"});
         EXPECT_EQ(rig.errors, Names{FileServerUpdate::kUpdaterError});
         EXPECT_EQ(rig.terminates, 0);
         EXPECT_EQ(rig.hideWaits, 1);
     }},
    {"NoUpdaterInTheProgramFolderIsShownAndThePackageWaits",
     [](UpdateRig& rig) {
         // No updater is planted in the program folder, and the package's own copy in Temp is not
         // started in its place.
         rig.serveList("Ordalo_pro.zip,5\r\n");
         rig.serve("Ordalo_pro.zip", programPackage());
     },
     nullptr,
     3,
     {},
     {"version.ifo", "Ordalo_pro.zip"},
     [](UpdateRig& rig) {
         EXPECT_FALSE(fs::exists(rig.program() / "packaged.ran")) << "the package's own copy is not run";
         EXPECT_EQ(rig.errors, Names{FileServerUpdate::kUpdaterError});
         EXPECT_EQ(rig.terminates, 0);
     }},
    {"ProgramPackageThatFailsVerificationCountsAsNoPackage",
     [](UpdateRig& rig) {
         rig.serveList("Ordalo_pro.zip,5\r\n");
         // A bad signature makes the package count as absent. The catalogue is then fetched as in
         // a plain run, and the package leaves nothing in Temp.
         rig.serve("Ordalo_pro.zip", zipOf({{"Ordalo_pro.exe", "forged"}}), Signature::Bad);
         writeFile(rig.program() / "UpOrdalo.exe", markerScript("updater.ran"));
     },
     nullptr,
     2,
     {},
     {"version.ifo", "Ordalo_pro.zip", "ordalo.zip"},
     [](UpdateRig& rig) {
         EXPECT_FALSE(fs::exists(rig.temp() / "Ordalo_pro.exe"));
         EXPECT_FALSE(fs::exists(rig.temp() / "Ordalo_pro.zip"));
         EXPECT_TRUE(rig.started.empty());
         EXPECT_EQ(rig.terminates, 0);
         EXPECT_EQ(refusedNames(rig), Names{"Ordalo_pro.zip"});
     }},
    {"VerifiedProgramIsStartedFromTemp",
     [](UpdateRig& rig) {
         // A listed program is verified, then started from Temp with the program folder as its
         // working folder. It is not copied.
         rig.serveList("x.exe,1\r\n");
         rig.serve("x.exe", markerScript("x.ran"));
     },
     nullptr,
     2,
     {{"eC5leGU=", "MQ=="}},
     {"version.ifo", "x.exe", "ordalo.zip"},
     [](UpdateRig& rig) {
         EXPECT_EQ(rig.started, Names{"x.exe"});
         EXPECT_TRUE(waitForFile(rig.program() / "x.ran")) << "started in the program folder";
         EXPECT_FALSE(fs::exists(rig.program() / "x.exe")) << "started, not copied";
         EXPECT_TRUE(fs::exists(rig.temp() / "x.exe")) << "a running program stays in Temp";
     }},
    {"LegacySignaturesAreRefused",
     [](UpdateRig& rig) {
         rig.serveList("a.txt,3\r\n");
         // The Legacy signature kind is refused for a listed file and for the catalogue alike. The
         // catalogue refusal gives result 0.
         rig.serve("a.txt", "A", Signature::Legacy);
         rig.serve("ordalo.zip", zipOf(kCatalogue), Signature::Legacy);
     },
     nullptr,
     0,
     {},
     {"version.ifo", "a.txt", "ordalo.zip"},
     [](UpdateRig& rig) {
         EXPECT_FALSE(fs::exists(rig.program() / "a.txt"));
         EXPECT_FALSE(fs::exists(rig.program() / "ctg_disp.txt"));
         EXPECT_EQ(refusedNames(rig), (Names{"a.txt", "ordalo.zip"}));
         EXPECT_EQ(rig.refused[0].reason, FileVerifier::kLegacyRefusal);
     }},
    // An import cut short leaves catalogue text files as the package unpacked
    // them, not older than its entries: the unpacking would keep them and
    // extract nothing, and no import would follow.
    {"CatalogueFilesLeftBehindAreUnpackedAfresh",
     [](UpdateRig& rig) {
         // An empty list means only the catalogue comes.
         rig.serveList("");
         const auto later = fs::file_time_type::clock::now() + std::chrono::hours(1);
         // Files with catalogue names sit in the program folder dated an hour ahead. They must be
         // removed first, or the unpacking would keep them.
         for (const char* left : {"ctg_disp.txt", "GOODS_INFO.txt", "Seller_Info.txt", "other.txt"}) {
             writeFile(rig.program() / left, "left behind");
             fs::last_write_time(rig.program() / left, later);
         }
         fs::create_directory(rig.program() / "spc_goods_info.TXT");
     },
     nullptr,
     2,
     {},
     kListAndCatalogue,
     [](UpdateRig& rig) {
         EXPECT_EQ(readFile(rig.program() / "ctg_disp.txt"), "c");
         EXPECT_EQ(readFile(rig.program() / "Goods_Info.txt"), "g");
         // A catalogue file is matched in any letter case: GOODS_INFO.txt is removed and
         // Goods_Info.txt is written fresh.
         EXPECT_FALSE(fs::exists(rig.program() / "GOODS_INFO.txt"));
         // Seller_Info.txt is removed although the package lacks it, so catalogue names are known
         // beyond the package's entries. A folder bearing such a name is kept.
         EXPECT_FALSE(fs::exists(rig.program() / "Seller_Info.txt")) << "not in the package: gone";
         EXPECT_EQ(readFile(rig.program() / "other.txt"), "left behind") << "not a catalogue file";
         EXPECT_TRUE(fs::is_directory(rig.program() / "spc_goods_info.TXT"));
     }},
    // Nor are they imported when this update's catalogue does not come:
    // another archive unpacked before it would ask for an import.
    {"CatalogueFilesLeftBehindAreGoneWhenNoCatalogueComes",
     [](UpdateRig& rig) {
         rig.serveList("b.zip,1\r\n");
         rig.serve("b.zip", zipOf({{"b-inner.txt", "inner"}}));
         // The catalogue signature is bad, so the catalogue is refused. b.zip is still unpacked
         // and recorded, the result is 1, and the ctg_disp.txt left behind is removed.
         rig.serve("ordalo.zip", zipOf(kCatalogue), Signature::Bad);
         writeFile(rig.program() / "ctg_disp.txt", "left behind");
     },
     nullptr,
     1,
     {{"Yi56aXA=", "MQ=="}},
     {"version.ifo", "b.zip", "ordalo.zip"},
     [](UpdateRig& rig) {
         EXPECT_EQ(readFile(rig.program() / "b-inner.txt"), "inner");
         EXPECT_FALSE(fs::exists(rig.program() / "ctg_disp.txt"));
     }},
    {"FilesFailingVerificationAreNeitherInstalledNorRecorded",
     [](UpdateRig& rig) {
         // Each kind of bad signature is refused with its own reason. A refused archive deletes
         // nothing. A refused copy keeps the previous e.txt. d.txt is still installed and
         // recorded.
         rig.serveList("a.txt,3\r\nx.exe,1\r\nb.zip,2,old.dll\r\ne.txt,1\r\nd.txt,2\r\n");
         rig.serve("a.txt", "A", Signature::Bad);
         rig.serve("x.exe", markerScript("x.ran"), Signature::None);
         rig.serve("b.zip", zipOf({{"b-inner.txt", "inner"}}), Signature::OtherKey);
         rig.serve("e.txt", "E", Signature::Bad);
         rig.serve("d.txt", "D");
         writeFile(rig.program() / "old.dll", "old");
         writeFile(rig.program() / "e.txt", "previous");
     },
     nullptr,
     2,
     {{"ZC50eHQ=", "Mg=="}},
     {"version.ifo", "a.txt", "x.exe", "b.zip", "e.txt", "d.txt", "ordalo.zip"},
     [](UpdateRig& rig) {
         EXPECT_FALSE(fs::exists(rig.program() / "a.txt"));
         EXPECT_EQ(readFile(rig.program() / "e.txt"), "previous");
         EXPECT_EQ(readFile(rig.program() / "d.txt"), "D");
         EXPECT_EQ(readFile(rig.program() / "old.dll"), "old") << "nothing deleted for a refused archive";
         EXPECT_FALSE(fs::exists(rig.program() / "b-inner.txt"));
         EXPECT_TRUE(rig.started.empty());
         // No fetched file, refused or taken, stays in Temp.
         EXPECT_TRUE(fs::is_empty(rig.temp()));
         EXPECT_EQ(refusedNames(rig), (Names{"a.txt", "x.exe", "b.zip", "e.txt"}));
         EXPECT_EQ(rig.refused[1].reason, FileServerUpdate::kNoSignatureRefusal);
         EXPECT_EQ(rig.refused[2].reason, FileVerifier::kOtherKeyRefusal);
         ASSERT_EQ(rig.errors.size(), 1u) << "one word for all of them, once the update is done";
         // The combined message has one line per refused file, as "name: reason" in refusal order,
         // after kRefusedFilesError.
         EXPECT_EQ(rig.errors.front(),
                   std::string(FileServerUpdate::kRefusedFilesError) + "\na.txt: " + FileVerifier::kFileMismatchRefusal
                       + "\nx.exe: " + FileServerUpdate::kNoSignatureRefusal + "\nb.zip: "
                       + FileVerifier::kOtherKeyRefusal + "\ne.txt: " + FileVerifier::kFileMismatchRefusal);
     }},
    {"NothingNewerIsInstalledButAFailedStepIsNot",
     [](UpdateRig& rig) {
         // empty.zip extracts nothing, and same.zip's only entry is older than the file present.
         // Both are still recorded. crc.zip fails its check, and dir.txt cannot replace a folder,
         // so both are refused, not recorded, and the update goes on to a.txt.
         rig.serveList("empty.zip,1\r\nsame.zip,1\r\ncrc.zip,1\r\ndir.txt,1\r\na.txt,3\r\n");
         rig.serve("empty.zip", kEmptyArchive);
         rig.serve("same.zip", zipOf({{"same.txt", "present"}}));
         writeFile(rig.program() / "same.txt", "present");
         fs::last_write_time(rig.program() / "same.txt", fs::file_time_type::clock::now() + std::chrono::hours(1));
         rig.serve("crc.zip", withCrcError());
         rig.serve("dir.txt", "D");
         rig.serve("a.txt", "A");
         fs::create_directory(rig.program() / "dir.txt");
     },
     nullptr,
     2,
     {{"ZW1wdHkuemlw", "MQ=="}, {"c2FtZS56aXA=", "MQ=="}, {"YS50eHQ=", "Mw=="}},
     {"version.ifo", "empty.zip", "same.zip", "crc.zip", "dir.txt", "a.txt", "ordalo.zip"},
     [](UpdateRig& rig) {
         EXPECT_EQ(refusedNames(rig), (Names{"crc.zip", "dir.txt"}));
         EXPECT_FALSE(fs::exists(rig.program() / "crc.txt"));
         EXPECT_TRUE(fs::is_directory(rig.program() / "dir.txt"));
         EXPECT_TRUE(fs::is_empty(rig.temp()));
     }},
    {"DamagedArchiveEndsTheUpdateWithItsError",
     [](UpdateRig& rig) {
         rig.serveList("bad.zip,1\r\na.txt,3\r\n");
         // The file is validly signed but is not an archive. The update throws, and a.txt after it
         // is never fetched.
         rig.serve("bad.zip", "signed, but not an archive");
         rig.serve("a.txt", "A");
     },
     "is not a valid Zip file",
     0,
     {},
     {"version.ifo", "bad.zip"},
     [](UpdateRig& rig) {
         EXPECT_FALSE(fs::exists(rig.program() / "a.txt"));
         // The fetched list is removed on this exit too.
         EXPECT_FALSE(fs::exists(rig.program() / "version.ifo")) << "fetched files go on every way out";
         EXPECT_TRUE(fs::is_empty(rig.temp()));
     }},
    {"DamagedCatalogueEndsTheUpdateWithItsErrorAndLeavesNoFetchedFile",
     [](UpdateRig& rig) {
         rig.serveList("");
         // A damaged catalogue also throws, and neither fetched file stays in the program folder.
         rig.serve("ordalo.zip", "signed, but not an archive");
     },
     "is not a valid Zip file",
     0,
     {},
     kListAndCatalogue,
     [](UpdateRig& rig) {
         EXPECT_FALSE(fs::exists(rig.program() / "ordalo.zip"));
         EXPECT_FALSE(fs::exists(rig.program() / "version.ifo"));
     }},
    {"HalfWrittenFilesOfAKilledRunAreRemovedAtTheStart",
     [](UpdateRig& rig) {
         rig.serveList("");
         fs::create_directories(rig.temp());
         fs::create_directories(rig.program() / "sub");
         // Names of these shapes, in the program folder, its subfolders or Temp, are removed when
         // the update starts.
         for (const fs::path& left :
              {rig.program() / ".download-a1B2c3", rig.program() / ".install-Zz9Yy8", rig.temp() / ".download-000000",
               rig.program() / "sub" / ".unzdll-0badf00d", rig.program() / ".unzdll-ABCDEF12"})
             writeFile(left, std::string(1000, 'x'));
         // Names of the user's own that merely look alike stay.
         for (const char* kept :
              {".download-a1B2c", ".download-a1B2c34", ".unzdll-0badf00g", "my.download-a1B2c3", ".install-a1B2c3.txt"})
             writeFile(rig.program() / kept, "mine");
         fs::create_directory(rig.program() / ".install-folder");
     },
     nullptr,
     2,
     {},
     kListAndCatalogue,
     [](UpdateRig& rig) {
         for (const fs::path& gone :
              {rig.program() / ".download-a1B2c3", rig.program() / ".install-Zz9Yy8", rig.temp() / ".download-000000",
               rig.program() / "sub" / ".unzdll-0badf00d", rig.program() / ".unzdll-ABCDEF12"})
             EXPECT_FALSE(fs::exists(gone)) << gone;
         for (const char* kept :
              {".download-a1B2c", ".download-a1B2c34", ".unzdll-0badf00g", "my.download-a1B2c3", ".install-a1B2c3.txt"})
             EXPECT_EQ(readFile(rig.program() / kept), "mine") << kept;
         EXPECT_TRUE(fs::is_directory(rig.program() / ".install-folder"));
     }},
    {"LinesWithUnsafeNamesAreSkippedAndTheRestIsHandled",
     [](UpdateRig& rig) {
         // A name that climbs out of the folder, uses a backslash, or starts at the root is
         // skipped. So is an archive whose delete target climbs out, and so is a line without a
         // version. a.txt is still handled.
         rig.serveList("../evil.txt,1\r\n..\\evil.txt,1\r\n/evil.txt,1\r\nb.zip,2,../victim.txt\r\n7\r\n"
                       "a.txt,3\r\n");
         rig.serve("evil.txt", "evil");
         rig.serve("b.zip", zipOf({{"b-inner.txt", "inner"}}));
         rig.serve("a.txt", "A");
     },
     nullptr,
     2,
     {{"YS50eHQ=", "Mw=="}},
     {"version.ifo", "a.txt", "ordalo.zip"},
     [](UpdateRig& rig) {
         EXPECT_FALSE(fs::exists(rig.program().parent_path() / "evil.txt"));
         EXPECT_FALSE(fs::exists("/evil.txt"));
         EXPECT_FALSE(fs::exists(rig.program() / "evil.txt"));
         EXPECT_FALSE(fs::exists(rig.program() / "b-inner.txt"));
     }},
    {"UnverifiedVersionListIsIgnoredButTheCatalogueStillComes",
     [](UpdateRig& rig) {
         // A list with a bad signature is refused and removed, and a.txt is not fetched. The
         // catalogue still comes.
         rig.serveList("a.txt,3\r\n", Signature::Bad);
         rig.serve("a.txt", "A");
     },
     nullptr,
     2,
     {},
     kListAndCatalogue,
     [](UpdateRig& rig) {
         EXPECT_FALSE(fs::exists(rig.program() / "a.txt"));
         EXPECT_FALSE(fs::exists(rig.program() / "version.ifo"));
         EXPECT_EQ(refusedNames(rig), Names{"version.ifo"});
     }},
    {"UnverifiedCatalogueIsNotUnpacked",
     [](UpdateRig& rig) {
         rig.serveList("");
         // The catalogue's bad signature stops all unpacking, so the updater-named entry inside it
         // never lands.
         rig.serve("ordalo.zip", zipOf({{"UpOrdalo.exe", "planted"}, {"ctg_disp.txt", "c"}}), Signature::Bad);
     },
     nullptr,
     0,
     {},
     kListAndCatalogue,
     [](UpdateRig& rig) {
         EXPECT_FALSE(fs::exists(rig.program() / "UpOrdalo.exe"));
         EXPECT_FALSE(fs::exists(rig.program() / "ctg_disp.txt"));
         EXPECT_FALSE(fs::exists(rig.program() / "ordalo.zip"));
         EXPECT_TRUE(rig.unzipped.empty());
     }},
    {"MissingUnzipLibraryIsFetchedAndVerifiedBeforeItTakesItsPlace",
     [](UpdateRig& rig) {
         // With no unzip library present, it is fetched before the version list. It is verified in
         // Temp and then moved into place, where it unpacks the catalogue.
         fs::remove(rig.program() / "UnzDll.dll");
         rig.serveList("");
         rig.serve("UnzDll.dll", ordalo::test::unzipLibrary());
     },
     nullptr,
     2,
     {},
     {"UnzDll.dll", "version.ifo", "ordalo.zip"},
     [](UpdateRig& rig) {
         EXPECT_EQ(readFile(rig.program() / "UnzDll.dll"), ordalo::test::unzipLibrary());
         EXPECT_EQ(readFile(rig.program() / "ctg_disp.txt"), "c") << "unpacked by the fetched library";
         EXPECT_TRUE(fs::is_empty(rig.temp()));
     }},
    {"UnzipLibraryFailingVerificationIsNeverPutInPlace",
     [](UpdateRig& rig) {
         fs::remove(rig.program() / "UnzDll.dll");
         rig.serveList("");
         rig.serve("UnzDll.dll", "forged library", Signature::Bad);
         // Both spellings are tried. The second is fetched only after the catalogue, and both are
         // refused, so neither is placed and the result is 0.
         rig.serve("unZDll.dll", "forged library", Signature::OtherKey);
     },
     nullptr,
     0,
     {},
     {"UnzDll.dll", "version.ifo", "ordalo.zip", "unZDll.dll"},
     [](UpdateRig& rig) {
         EXPECT_FALSE(fs::exists(rig.program() / "UnzDll.dll"));
         EXPECT_FALSE(fs::exists(rig.program() / "unZDll.dll"));
         EXPECT_TRUE(fs::is_empty(rig.temp()));
         EXPECT_EQ(refusedNames(rig), (Names{"UnzDll.dll", "unZDll.dll"}));
     }},
    {"UnzipLibraryPresentInAnotherLetterCaseIsNotFetched",
     [](UpdateRig& rig) {
         // A library present under another letter case counts as present and is not fetched.
         fs::rename(rig.program() / "UnzDll.dll", rig.program() / "unzdll.DLL");
         rig.serveList("");
     },
     nullptr,
     2,
     {},
     kListAndCatalogue,
     nullptr},
    {"ConfiguredPortFailingFallsBackToTheFallbackPort",
     [](UpdateRig& rig) {
         // The configured port is closed, and the fallback port is the one the server listens on,
         // so the whole update goes through the fallback.
         rig.settings.FallbackPort = std::stoi(rig.settings.FtpPort);
         rig.settings.FtpPort = std::to_string(ordalo::test::closedPort());
         rig.serveList("a.txt,3\r\n");
         rig.serve("a.txt", "A");
     },
     nullptr,
     2,
     {{"YS50eHQ=", "Mw=="}},
     {"version.ifo", "a.txt", "ordalo.zip"},
     nullptr},
    {"RefusedFileEndsTheUpdateWithItsError",
     [](UpdateRig& rig) {
         rig.serveList("gone.txt,1\r\na.txt,3\r\n");
         // gone.txt is listed but not served. The update throws with its name before a.txt, and it
         // leaves no partial file.
         rig.serve("a.txt", "A");
     },
     "gone.txt",
     0,
     {},
     {"version.ifo"},
     [](UpdateRig& rig) {
         EXPECT_FALSE(fs::exists(rig.program() / "a.txt"));
         EXPECT_FALSE(fs::exists(rig.program() / "version.ifo"));
         EXPECT_FALSE(fs::exists(rig.program() / "ctg_disp.txt"));
         EXPECT_TRUE(fs::is_empty(rig.temp())) << "no partial file";
         EXPECT_EQ(rig.hideWaits, 0) << "the wait window stays as it was";
     }},
    {"NoServerAtAllEndsTheUpdateWithNotConnected",
     [](UpdateRig& rig) {
         // The configured port is closed and nothing answers, so the update throws "Not Connected"
         // before it fetches anything.
         rig.settings.FtpPort = std::to_string(ordalo::test::closedPort());
         rig.serveList("a.txt,3\r\n");
     },
     "Not Connected",
     0,
     {},
     {},
     [](UpdateRig& rig) {
         EXPECT_TRUE(rig.unzipped.empty());
         EXPECT_EQ(rig.hideWaits, 0);
     }},
    {"TempBlockedByAFileShowsTheMessageAndAsksToClose",
     [](UpdateRig& rig) {
         // A file named Temp stops the update. The message shown names the program folder and
         // kNoTempFolderMessage. The main window is asked to close once, and the file is left
         // untouched.
         writeFile(rig.program() / "Temp", "a file, not a folder");
         rig.serveList("a.txt,3\r\n");
         rig.serve("a.txt", "A");
     },
     nullptr,
     0,
     {},
     {},
     [](UpdateRig& rig) {
         EXPECT_EQ(rig.messages,
                   Names{"작업확인|\n" + rig.program().string() + "\x01| |" + FileServerUpdate::kNoTempFolderMessage});
         EXPECT_EQ(rig.closes, 1);
         EXPECT_EQ(readFile(rig.program() / "Temp"), "a file, not a folder");
     }},
    {"WithoutAUsablePublicKeyTheSettingErrorShowsAndNothingIsFetched",
     [](UpdateRig& rig) {
         // A key setting that cannot be parsed shows kNoPublicKeyError, and nothing is fetched.
         rig.settings.FilePublicKey = "RWQ not a key";
         rig.serveList("a.txt,3\r\n");
         rig.serve("a.txt", "A");
     },
     nullptr,
     0,
     {},
     {},
     [](UpdateRig& rig) {
         EXPECT_EQ(rig.errors, Names{FileServerUpdate::kNoPublicKeyError});
         EXPECT_TRUE(rig.unzipped.empty());
         EXPECT_FALSE(fs::exists(rig.program() / "a.txt"));
     }},
};

// A signed file and its signature offered under another name, for each kind
// of delivered file: refused, and the update goes on as without it.
const std::vector<Case> kServedUnderAnotherName = {
    {"ListedFile",
     [](UpdateRig& rig) {
         rig.serveList("a.txt,3\r\n");
         // The file is served with a valid signature made for another name. The signature binds
         // the name, so the file is refused.
         rig.serveSignedAs("a.txt", "A", "b.txt");
     },
     nullptr,
     2,
     {},
     {"version.ifo", "a.txt", "ordalo.zip"},
     [](UpdateRig& rig) {
         EXPECT_FALSE(fs::exists(rig.program() / "a.txt"));
         EXPECT_EQ(refusedNames(rig), Names{"a.txt"});
     }},
    {"ProgramPackage",
     [](UpdateRig& rig) {
         rig.serveList("Ordalo_pro.zip,5\r\n");
         // The package's signature names the catalogue, so the package counts as absent and the
         // catalogue is fetched.
         rig.serveSignedAs("Ordalo_pro.zip", programPackage(), "ordalo.zip");
     },
     nullptr,
     2,
     {},
     {"version.ifo", "Ordalo_pro.zip", "ordalo.zip"},
     [](UpdateRig& rig) {
         EXPECT_FALSE(fs::exists(rig.temp() / "UpOrdalo.exe"));
         EXPECT_TRUE(rig.started.empty());
         EXPECT_EQ(rig.terminates, 0);
         EXPECT_EQ(refusedNames(rig), Names{"Ordalo_pro.zip"});
     }},
    {"CatalogueZip",
     [](UpdateRig& rig) {
         rig.serveList("");
         // The catalogue slot carries the program package, signed for the package's name. It is
         // refused, and nothing of it lands.
         rig.serveSignedAs("ordalo.zip", programPackage(), "Ordalo_pro.zip");
     },
     nullptr,
     0,
     {},
     kListAndCatalogue,
     [](UpdateRig& rig) {
         EXPECT_FALSE(fs::exists(rig.program() / "Ordalo_pro.exe"));
         EXPECT_FALSE(fs::exists(rig.program() / "UpOrdalo.exe"));
         EXPECT_EQ(refusedNames(rig), Names{"ordalo.zip"});
     }},
    {"VersionList",
     [](UpdateRig& rig) {
         // The list is served directly here, with its header line and a signature for another
         // name. It is refused, so a.txt is not fetched.
         rig.serveSignedAs("version.ifo", "Ordalo version list\r\na.txt,3\r\n", "notes.txt");
         rig.serve("a.txt", "A");
     },
     nullptr,
     2,
     {},
     kListAndCatalogue,
     [](UpdateRig& rig) {
         EXPECT_FALSE(fs::exists(rig.program() / "a.txt"));
         EXPECT_EQ(refusedNames(rig), Names{"version.ifo"});
     }},
    {"UnzipLibrary",
     [](UpdateRig& rig) {
         fs::remove(rig.program() / "UnzDll.dll");
         rig.serveList("");
         // Both library spellings carry signatures for another name, so both are refused, neither
         // is placed, and the result is 0.
         rig.serveSignedAs("UnzDll.dll", ordalo::test::unzipLibrary(), "plugin.dll");
         rig.serveSignedAs("unZDll.dll", ordalo::test::unzipLibrary(), "plugin.dll");
     },
     nullptr,
     0,
     {},
     {"UnzDll.dll", "version.ifo", "ordalo.zip", "unZDll.dll"},
     [](UpdateRig& rig) {
         EXPECT_FALSE(fs::exists(rig.program() / "UnzDll.dll"));
         EXPECT_FALSE(fs::exists(rig.program() / "unZDll.dll"));
         EXPECT_EQ(refusedNames(rig), (Names{"UnzDll.dll", "unZDll.dll"}));
     }},
};

class FileServerUpdateCases : public ::testing::TestWithParam<Case> {};

TEST_P(FileServerUpdateCases, Run)
{
    const Case& c = GetParam();
    UpdateRig rig;
    // The catalogue is served before arrange, so a case can serve its own ordalo.zip over it.
    rig.serve("ordalo.zip", zipOf(kCatalogue));
    c.arrange(rig);

    int result = -1;
    for (int run = 1; run <= c.runs; ++run) {
        // These records are cleared before every run, so retrieved and unzipped describe only the
        // last run.
        rig.server->clearRetrieved();
        rig.unzipped.clear();
        try {
            // Errors surface as exceptions from rig.run.
            result = rig.run();
            EXPECT_EQ(c.error, nullptr) << "no error";
        } catch (const std::exception& e) {
            ASSERT_NE(c.error, nullptr) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
            // An error message must not contain the FTP password.
            EXPECT_EQ(std::string(e.what()).find(rig.settings.FtpPassword), std::string::npos);
        }
    }
    // When an error is expected, result stays as the earlier run left it, so it is not compared.
    if (!c.error) {
        EXPECT_EQ(result, c.result);
    }
    EXPECT_EQ(versionsOf(rig.registry), c.registry);
    EXPECT_EQ(rig.retrievedFiles(), c.retrieved);
    if (c.check)
        c.check(rig);
}

// Each test name comes from Case::name, and both suites share the one TEST_P.
INSTANTIATE_TEST_SUITE_P(FileServerUpdate, FileServerUpdateCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(SignatureOfAnotherFile, FileServerUpdateCases, ::testing::ValuesIn(kServedUnderAnotherName),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A trusted comment as minisign writes it, with the signed time given.
std::string signedAt(const std::string& time, const std::string& name)
{
    // The trusted comment is "timestamp:T", a tab, "file:N", a tab, then "hashed". Passing only
    // "file:N" gives a signature without a time.
    return "timestamp:" + time + "\tfile:" + name + "\thashed";
}

// The signed time the client would write, as seconds since 1970 from now.
std::string secondsFromNow(std::int64_t seconds)
{
    // The result is Unix seconds, so "ahead of the clock" cases track the real time of the run.
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    return std::to_string(now.count() + seconds);
}

// 2100-01-01: a signing machine whose clock is far ahead.
constexpr const char* k2100 = "4102444800";
constexpr std::int64_t kHour = 60 * 60;

// The registry key under which a file's signature time is recorded.
std::string recordedTimeName(const std::string& name)
{
    return "SignedTime_" + ordalo::Base64Encode(name);
}

// The version list and the catalogue package carry no version: each is taken
// only when signed no earlier than the one taken last, so that an older one
// served again cannot bring back old prices or files. The same one again is
// taken. A signature without its time cannot be ordered, and one made more
// than a day ahead of the clock would, once recorded, refuse every later
// file: both are refused, and a refusal records nothing.
TEST(FileServerUpdate, AListOrCatalogueSignedEarlierOrFarAheadIsRefusedAndTheSameOneTakenAgain)
{
    struct Case {
        const char* what;
        std::string file;
        std::string first;   // the signature time of the one taken first
        std::string second;  // and of the one served next; empty: no time
        const char* refusal; // nullptr: the second is taken
    };
    const Case cases[] = {
        {"older catalogue", "ordalo.zip", "2000", "1999", FileServerUpdate::kOlderFileRefusal},
        {"the same catalogue again", "ordalo.zip", "2000", "2000", nullptr},
        {"newer catalogue", "ordalo.zip", "2000", "3000", nullptr},
        {"catalogue without a time", "ordalo.zip", "2000", "", FileServerUpdate::kNoSignedTimeRefusal},
        {"catalogue signed in 2100", "ordalo.zip", "2000", k2100, FileServerUpdate::kFutureFileRefusal},
        {"catalogue signed 25 hours ahead", "ordalo.zip", "2000", secondsFromNow(25 * kHour),
         FileServerUpdate::kFutureFileRefusal},
        {"catalogue signed 23 hours ahead", "ordalo.zip", "2000", secondsFromNow(23 * kHour), nullptr},
        {"older version list", "version.ifo", "2000", "1000", FileServerUpdate::kOlderFileRefusal},
        {"the same version list again", "version.ifo", "2000", "2000", nullptr},
        {"version list without a time", "version.ifo", "2000", "", FileServerUpdate::kNoSignedTimeRefusal},
        {"version list signed in 2100", "version.ifo", "2000", k2100, FileServerUpdate::kFutureFileRefusal},
        // Each file's time counts for that file alone.
        {"catalogue older than the list", "ordalo.zip", "1", "1", nullptr},
    };
    const std::string list = "Ordalo version list\r\n";
    const std::string catalogue = zipOf(kCatalogue);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UpdateRig rig;
        // In the first run, the list is signed at 5000 and the catalogue at 1, unless the case's
        // own file takes c.first.
        rig.serveWithComment("version.ifo", list, signedAt(c.file == "version.ifo" ? c.first : "5000", "version.ifo"));
        rig.serveWithComment("ordalo.zip", catalogue, signedAt(c.file == "ordalo.zip" ? c.first : "1", "ordalo.zip"));
        ASSERT_EQ(rig.run(), 2);
        ASSERT_TRUE(rig.refused.empty());
        // The recorded time is the Base64 form of the trusted comment's timestamp text.
        EXPECT_EQ(rig.registry[recordedTimeName(c.file)], ordalo::Base64Encode(c.first));
        // The catalogue's files are removed, so the second run shows whether it unpacked again.
        for (const char* name : {"ctg_disp.txt", "Goods_Info.txt"})
            fs::remove(rig.program() / name);

        // The next one lists a file, so that what a taken list brings shows.
        rig.serve("a.txt", "A");
        // A taken list brings a.txt at version 3, so a.txt existing afterwards marks a list that
        // was taken.
        const std::string bytes = c.file == "version.ifo" ? list + "a.txt,3\r\n" : catalogue;
        // An empty second gives a comment without a timestamp.
        rig.serveWithComment(c.file, bytes, c.second.empty() ? "file:" + c.file : signedAt(c.second, c.file));
        // The registry is kept as it was, to show that a refusal writes nothing.
        const Registry before = rig.registry;
        const int result = rig.run();

        const bool taken = c.refusal == nullptr;
        if (taken) {
            EXPECT_TRUE(rig.refused.empty()) << rig.refused.front().reason;
            EXPECT_TRUE(rig.errors.empty());
            EXPECT_EQ(rig.registry[recordedTimeName(c.file)], ordalo::Base64Encode(c.second));
        } else {
            EXPECT_EQ(refusedNames(rig), Names{c.file});
            EXPECT_EQ(rig.errors,
                      Names{std::string(FileServerUpdate::kRefusedFilesError) + "\n" + c.file + ": " + c.refusal})
                << "the pharmacist is told";
            EXPECT_EQ(versionsOf(rig.registry), versionsOf(before)) << "nothing the refused list brings";
            EXPECT_EQ(rig.registry[recordedTimeName(c.file)], before.at(recordedTimeName(c.file)))
                << "its time is not recorded";
        }
        rig.errors.clear();
        if (c.file == "ordalo.zip") {
            // A refused catalogue gives result 0 and unpacks nothing, while a refused list still
            // lets the catalogue come.
            EXPECT_EQ(result, taken ? 2 : 0);
            EXPECT_EQ(fs::exists(rig.program() / "ctg_disp.txt"), taken);
        } else {
            EXPECT_EQ(result, 2) << "the catalogue comes all the same";
            EXPECT_EQ(fs::exists(rig.program() / "a.txt"), taken);
        }
        // The fetched list or catalogue never stays in the program folder.
        EXPECT_FALSE(fs::exists(rig.program() / c.file));

        // After a refusal, one signed now is taken.
        if (!taken) {
            // rig.serve signs afresh, so the same bytes now carry a current time and must be
            // taken.
            rig.serve(c.file, bytes);
            rig.run();
            EXPECT_TRUE(rig.refused.empty()) << rig.refused.front().reason;
        }
    }
}

// A listed file's version lives only in the version list; its signature binds
// its name, not its version. So a newer version is taken only when signed
// later than the file taken for the version recorded: the older signed file
// served as the newer version is refused, and nothing is installed, started
// or recorded for it. A name without a recorded time, as a client that did
// not yet record the times of listed files left it, takes the file as before
// and records its time.
TEST(FileServerUpdate, ANewerListedVersionIsTakenOnlyWhenSignedLaterThanTheOneTaken)
{
    constexpr const char* kSameFile = nullptr;
    struct Case {
        const char* what;
        std::string name;
        // The signed time of version 2; kSameFile: version 1's file and
        // signature are served again; empty: signed without a time.
        const char* second;
        const char* refusal;      // nullptr: version 2 is taken
        bool timeRecorded = true; // false: version 1 was taken without recording its time
    };
    const Case cases[] = {
        {"file served with version 1's file and signature", "notice.txt", kSameFile,
         FileServerUpdate::kOlderFileRefusal},
        {"file signed before version 1", "notice.txt", "1999", FileServerUpdate::kOlderFileRefusal},
        {"file signed later", "notice.txt", "2001", nullptr},
        {"file signed without a time", "notice.txt", "", FileServerUpdate::kNoSignedTimeRefusal},
        {"file signed in 2100", "notice.txt", k2100, FileServerUpdate::kFutureFileRefusal},
        {"file served again, no time recorded", "notice.txt", kSameFile, nullptr, false},
        {"program package served with version 1's package and signature", "Ordalo_pro.zip", kSameFile,
         FileServerUpdate::kOlderFileRefusal},
        {"program package signed later", "Ordalo_pro.zip", "3000", nullptr},
        {"program package served again, no time recorded", "Ordalo_pro.zip", kSameFile, nullptr, false},
        {"program served with version 1's program and signature", "x.exe", kSameFile,
         FileServerUpdate::kOlderFileRefusal},
        {"program signed later", "x.exe", "3000", nullptr},
    };
    // The bytes differ per version, so version 2's file is not version 1's.
    const auto bytesOf = [](const std::string& name, int version) {
        const std::string v = std::to_string(version);
        if (name == FileServerUpdate::kProgramPackage)
            return zipOf({{"Ordalo_pro.exe", "program " + v}, {"UpOrdalo.exe", markerScript("packaged.ran")}},
                         {"Ordalo_pro.exe", "UpOrdalo.exe"});
        if (name == "x.exe")
            return markerScript("x" + v + ".ran");
        return "notice " + v;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UpdateRig rig;
        rig.serve("ordalo.zip", zipOf(kCatalogue));
        plantUpdater(rig);
        rig.serveList(c.name + ",1\r\n");
        rig.serveWithComment(c.name, bytesOf(c.name, 1), signedAt("2000", c.name));
        // Version 1 is taken, signed at 2000, and its time is recorded.
        rig.run();
        ASSERT_TRUE(rig.refused.empty()) << rig.refused.front().reason;
        ASSERT_EQ(rig.registry[recordedTimeName(c.name)], ordalo::Base64Encode("2000"));
        if (!c.timeRecorded)
            rig.registry.erase(recordedTimeName(c.name));
        // The earlier run's traces are cleared, so only version 2's effects are counted.
        fs::remove(rig.program() / c.name);
        rig.started.clear();
        rig.terminates = 0;

        rig.serveList(c.name + ",2\r\n");
        // With kSameFile, only the list changes, and version 1's file and signature are served
        // again under version 2.
        if (c.second != kSameFile)
            rig.serveWithComment(c.name, bytesOf(c.name, 2), *c.second ? signedAt(c.second, c.name) : "file:" + c.name);
        rig.run();

        const bool taken = c.refusal == nullptr;
        // The version key depends on the name, so an entry with only the name set yields it.
        const std::string version = ordalo::RecordedVersionName({c.name, 0, {}});
        const std::string time = recordedTimeName(c.name);
        if (taken) {
            EXPECT_TRUE(rig.refused.empty()) << rig.refused.front().reason;
            EXPECT_EQ(rig.registry[version], ordalo::RecordedVersionValue(2));
            // When the same file is served again, the recorded time stays 2000.
            EXPECT_EQ(rig.registry[time], ordalo::Base64Encode(c.second != kSameFile ? c.second : "2000"));
        } else {
            EXPECT_EQ(refusedNames(rig), Names{c.name});
            EXPECT_EQ(rig.errors,
                      Names{std::string(FileServerUpdate::kRefusedFilesError) + "\n" + c.name + ": " + c.refusal});
            EXPECT_EQ(rig.registry[version], ordalo::RecordedVersionValue(1)) << "nothing recorded";
            EXPECT_EQ(rig.registry[time], ordalo::Base64Encode("2000"));
        }
        if (c.name == FileServerUpdate::kProgramPackage) {
            EXPECT_EQ(rig.started, taken ? Names{"UpOrdalo.exe"} : Names{});
            EXPECT_EQ(rig.terminates, taken ? 1 : 0);
            // A refused package counts as absent, so the catalogue unpacks instead.
            EXPECT_EQ(fs::exists(rig.program() / "ctg_disp.txt"), !taken) << "the catalogue comes instead";
        } else if (c.name == "x.exe") {
            EXPECT_EQ(rig.started, taken ? Names{"x.exe"} : Names{});
        } else {
            EXPECT_EQ(fs::exists(rig.program() / c.name), taken);
        }
    }
}

// A file server that sends a file without end, drips it, or sends it in
// bursts slower on average than the lowest rate ends the update with the
// client's error; the program folder keeps no part of it.
TEST(FileServerUpdate, AnEndlessDrippingOrBurstingFileEndsTheUpdateAndLeavesNothing)
{
    struct Case {
        const char* what;
        // The three lists name files sent without end, files dripped, and files sent in bursts
        // paired with the seconds between bursts.
        ordalo::test::FtpServer::Misbehaviour misbehaviour;
        int timeOutSeconds;
        const char* text; // part of the error
    };
    const Case cases[] = {
        {"endless version list", {{"version.ifo"}, {}, {}}, 1, "4194304바이트보다 큽니다"},
        {"dripping version list", {{}, {"version.ifo"}, {}}, 1, "version.ifo"},
        {"dripping catalogue", {{}, {"ordalo.zip"}, {}}, 1, "ordalo.zip"},
        // 6 KB every 7 seconds: 878 bytes a second, yet more than 1 KB a
        // second over the few seconds libcurl's own limit looks at.
        {"catalogue in bursts",
         {{}, {}, {{"ordalo.zip", 7}}},
         3,
         "평균 초당 1024바이트보다 느리게 보냅니다: \"ordalo.zip\""},
    };
    // A catalogue of many bursts: its bytes do not shrink in the archive.
    std::string noise(60 * 1024, '\0');
    // A fixed seed gives the same noise each run. Random bytes barely compress, so the package
    // needs many bursts.
    std::mt19937 random(31);
    std::generate(noise.begin(), noise.end(), [&] { return static_cast<char>(random()); });
    std::map<std::string, std::string> catalogue = kCatalogue;
    catalogue.emplace("noise.bin", noise);
    const std::string package = zipOf(catalogue);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UpdateRig rig;
        rig.serveList("");
        rig.serve("ordalo.zip", package);
        rig.misbehave(c.misbehaviour);
        // A short timeout keeps the dripping cases fast.
        rig.settings.FtpTimeoutSeconds = c.timeOutSeconds;
        try {
            rig.run();
            ADD_FAILURE() << "no error";
        } catch (const EFtpError& e) {
            EXPECT_NE(std::string(e.what()).find(c.text), std::string::npos) << e.what();
        }
        Names left;
        for (const auto& entry : fs::recursive_directory_iterator(rig.program()))
            left.push_back(fs::relative(entry.path(), rig.program()).string());
        std::sort(left.begin(), left.end());
        // Only Temp and the unzip library remain: no partial download and no extracted entry.
        EXPECT_EQ(left, (Names{"Temp", "UnzDll.dll"}));
    }
}

// The content generator lays out a folder that the update takes as it is:
// the catalogue, a listed file and the unzip library, all signed with the
// key it made.
TEST(FileServerUpdate, TakesWhatTheContentGeneratorLaysOut)
{
    // The tool path comes from the build folder.
    const fs::path tool = ORDALO_BINARY_DIR "/tools/ordalo-fileserver-content";
    ordalo::test::TempDir input;
    const Names catalogue = {"ctg_disp.txt",    "Disp_Goods_Group.txt", "Goods_Info.txt",    "Goods_Master.txt",
                             "Seller_Info.txt", "Seller_Info_Area.txt", "Spc_Goods_Info.txt"};
    fs::create_directory(input / "catalog");
    for (const std::string& name : catalogue)
        writeFile(input.path() / "catalog" / name, name + " rows\r\n");
    writeFile(input / "a.txt", "A");

    UpdateRig rig;
    fs::remove(rig.program() / "UnzDll.dll");
    const std::string output =
        ordalo::test::runTool(tool.string(),
                              {"--catalog", (input / "catalog").string(), "--out", rig.servedDir.path().string(),
                               "--key", (input / "key").string(), "--unzdll", ORDALO_PROGRAM_DIR "/UnzDll.dll", "--add",
                               (input / "a.txt").string(), "3"});
    // The trailing newlines are dropped, and the last line of the output is taken as the public
    // key.
    std::string key = output.substr(0, output.find_last_not_of("\n") + 1);
    key = key.substr(key.find_last_of('\n') + 1);
    ASSERT_FALSE(key.empty()) << output;
    rig.settings.FilePublicKey = key;

    // The catalogue, a.txt and the generated library must all be taken, with no refusals.
    EXPECT_EQ(rig.run(), 7);
    EXPECT_TRUE(rig.refused.empty()) << rig.refused.front().name << ": " << rig.refused.front().reason;
    EXPECT_EQ(versionsOf(rig.registry), (Registry{{"YS50eHQ=", "Mw=="}}));
    EXPECT_EQ(readFile(rig.program() / "UnzDll.dll"), ordalo::test::unzipLibrary());
    EXPECT_EQ(readFile(rig.program() / "a.txt"), "A");
    for (const std::string& name : catalogue)
        EXPECT_EQ(readFile(rig.program() / name), name + " rows\r\n");
    const std::string publicKeyFile = readFile(input.path() / "key" / "ordalo.pub");
    // The .pub file's first line is a comment. Everything after it must equal the key the tool
    // printed.
    EXPECT_EQ(publicKeyFile.substr(publicKeyFile.find('\n') + 1), key + "\n") << "the printed key is the key pair's";
}

TEST(FileServerUpdate, TakesItsSettingsFromTheSiteSettings)
{
    ordalo::SiteSettings site;
    site.apply("[Site]\nFtpHost=files.example\nFtpUser=pharmacy\nFtpPassword=pw\n"
               "FilePublicKey=RWQkey\nMallUrl=https://mall.example\n");
    // Settings the site does not set are expected to take defaults: port 20119, fallback 7094 and
    // a 60-second timeout.
    const FileServerUpdate::Settings settings = FileServerUpdate::SettingsFrom(site);
    EXPECT_EQ(settings.FtpHost, "files.example");
    EXPECT_EQ(settings.FtpUser, "pharmacy");
    EXPECT_EQ(settings.FtpPassword, "pw");
    EXPECT_EQ(settings.FtpPort, "20119");
    EXPECT_EQ(settings.FilePublicKey, "RWQkey");
    EXPECT_EQ(settings.FallbackPort, 7094);
    EXPECT_EQ(settings.FtpTimeoutSeconds, 60);
}

TEST(FileServerUpdate, PortSettingThatIsNotAWholeNumberGivesTheDefaultPort)
{
    // Plain decimal digits, with blanks around them allowed, are taken. A sign, hex, a decimal
    // point, text, an empty setting or a number too large for int all give 20119.
    const std::vector<std::pair<std::string, int>> cases = {
        {"", 20119},     {"abc", 20119},         {"21", 21}, {" 2121 ", 2121}, {"+21", 20119}, {"0x15", 20119},
        {"21.0", 20119}, {"99999999999", 20119}, {"-1", -1},
    };
    for (const auto& [setting, port] : cases)
        EXPECT_EQ(FileServerUpdate::PortFromSetting(setting), port) << '"' << setting << '"';
}

TEST(FileServerUpdate, ProgressShowsInTheWaitWindowAndEndsAtTheFilesSize)
{
    UpdateRig rig;
    // At 600000 bytes the file arrives in several progress reports.
    const std::string big(600000, 'b');
    rig.serveList("a.txt,3\r\n");
    rig.serve("a.txt", big);
    rig.serve("ordalo.zip", zipOf(kCatalogue));
    rig.run();

    std::vector<UpdateRig::Wait> ofA;
    for (const UpdateRig::Wait& wait : rig.waits) {
        EXPECT_EQ(wait.caption, FileServerUpdate::kWaitCaption);
        EXPECT_LE(wait.position, wait.maximum);
        // The reports whose maximum equals a.txt's size belong to its transfer.
        if (wait.maximum == static_cast<int>(big.size()))
            ofA.push_back(wait);
    }
    ASSERT_GE(ofA.size(), 2u);
    // Positions rise strictly, and the last one equals the file's size.
    for (std::size_t i = 1; i < ofA.size(); ++i)
        EXPECT_GT(ofA[i].position, ofA[i - 1].position);
    EXPECT_EQ(ofA.back().position, static_cast<int>(big.size()));
    EXPECT_EQ(rig.hideWaits, 1);
}

TEST(FileServerUpdate, HugeFiguresAreScaledForTheWaitWindow)
{
    TNMFTP ftp;
    std::vector<std::pair<int, int>> shown;
    ordalo::test::ScopedScreenHooks screen;
    // The hook records the maximum and position of each wait the update shows.
    screen->showWait = [&](const std::string&, int maximum, int position) { shown.emplace_back(maximum, position); };
    // The update is built with default settings and no run, so its progress handler can be called
    // directly.
    FileServerUpdate update(ftp, {}, {});
    // 6000000000 does not fit an int. The handler must scale both figures so the maximum stays
    // positive and the ratio is kept: 3000000000 of 6000000000 shows a position that is half the
    // maximum.
    update.NMFTP1PacketRecvd(6'000'000'000LL, 3'000'000'000LL);
    update.NMFTP1PacketRecvd(6'000'000'000LL, 6'000'000'000LL);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_GT(shown[0].first, 0);
    EXPECT_EQ(shown[0].second * 2, shown[0].first);
    EXPECT_EQ(shown[1].second, shown[1].first);
}

} // namespace
