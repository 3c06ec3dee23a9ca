// The unzip library through its two entry points, on archives made here.

#include "ZipMaker.h"
#include "foundation/MD_Const.h"
#include "foundation/zip/ZipDlls.h"
#include "support/TempDir.h"
#include "unzdll/UnzDllApi.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <sys/stat.h>

using namespace unzdll;
using ordalo::test::MakeZip;
using ordalo::test::readFile;
using ordalo::test::TempDir;
using ordalo::test::writeFile;
using ordalo::test::ZipEntrySpec;
namespace fs = std::filesystem;

namespace {

// One callback's action, text, value and number, copied as they arrived, before any answer changes
// them.
struct Event {
    std::int32_t action;
    std::string text;
    std::int32_t value;
    std::int32_t number;
};

// What one run reported, and how the test answers the library's questions.
struct Recorder {
    std::vector<Event> events;
    // Fills in the test's reply in the record the library passed, which the library then reads
    // back.
    std::function<void(UnzCallbackRecord&)> answer;
    // When set and true for a record, the callback tells the library to stop.
    std::function<bool(const UnzCallbackRecord&)> stopAt;

    // The library's callback; callerRef carries the Recorder set by extract. The event is logged
    // first, so what is recorded is the question as asked, and it is answered in place afterwards.
    static std::int32_t callback(UnzCallbackRecord* record)
    {
        auto& self = *static_cast<Recorder*>(record->callerRef);
        self.events.push_back({record->actionCode, record->text, record->value, record->number});
        if (self.answer)
            self.answer(*record);
        return self.stopAt && self.stopAt(*record) ? kCallbackStop : kCallbackGoOn;
    }

    std::vector<std::int32_t> actions() const
    {
        std::vector<std::int32_t> out;
        for (const Event& e : events)
            out.push_back(e.action);
        return out;
    }

    // The status of each file, in order: the number carried by its file-ends report.
    std::vector<std::int32_t> statuses() const
    {
        std::vector<std::int32_t> out;
        for (const Event& e : events)
            if (e.action == kActionFileEnds)
                out.push_back(e.number);
        return out;
    }

    int count(std::int32_t action) const
    {
        int n = 0;
        for (const Event& e : events)
            n += e.action == action;
        return n;
    }
};

// Loads the unzip library from the program folder for each test and extracts into a fresh out
// folder below a TempDir.
class UnzDllTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ProgramDir = ORDALO_PROGRAM_DIR;
        ASSERT_TRUE(LoadUnzDll());
        m_out = m_dir / "out";
        fs::create_directory(m_out);
    }
    // Unloads the library so each test starts from a fresh load.
    void TearDown() override { FreeZipDlls(); }

    // Calls the library's exec entry with one parameter block and returns its result, which the
    // tests read as the count of files extracted. The name, path and folder strings outlive the
    // call, so the raw pointers stay valid.
    std::int32_t extract(const fs::path& archive, const std::vector<std::string>& names, Recorder& recorder,
                         const char* password = nullptr)
    {
        std::vector<UnzFileSpec> fileSpecs(names.size(), UnzFileSpec{});
        for (std::size_t i = 0; i < names.size(); ++i)
            fileSpecs[i].name = names[i].c_str();
        const std::string path = archive.string();
        // Appending an empty part gives the folder with a trailing separator.
        const std::string dir = (m_out / "").string();
        UnzParams params{};
        params.callerRef = &recorder;
        params.version = kUnzInterfaceVersion;
        params.callback = &Recorder::callback;
        params.password = password;
        params.specCount = static_cast<std::int32_t>(fileSpecs.size());
        params.fileSpecs = fileSpecs.data();
        params.archivePath = path.c_str();
        params.extractDir = dir.c_str();
        return UnzDllExecEntry()(&params);
    }

    fs::path archive(const std::vector<ZipEntrySpec>& entries, const std::string& name = "a.zip")
    {
        const fs::path file = m_dir / name;
        MakeZip(file, entries);
        return file;
    }

    // Every file below the test folder, outside the extraction folder and the
    // archives themselves: what an escaping entry would leave.
    std::vector<std::string> strayFiles() const
    {
        std::vector<std::string> found;
        // rfind at position 0 is a starts-with test on the extraction folder's path.
        for (const auto& e : fs::recursive_directory_iterator(m_dir.path()))
            if (e.path().extension() != ".zip" && e.path().string().rfind(m_out.string(), 0) != 0)
                found.push_back(e.path().string());
        return found;
    }

    TempDir m_dir;
    fs::path m_out;
};

TEST_F(UnzDllTest, ReportsTheBatchInOrderAndWritesEveryFileWithItsArchivedTime)
{
    // The 200000-byte entry draws four progress reports in the expected list; the three-byte entry
    // draws one and the folder none.
    const std::string big(200000, 'x');
    const auto file = archive({{"first.txt", "one", ZipEntrySpec::File, false, 1600000000},
                               {"sub/", "", ZipEntrySpec::Folder},
                               {"sub/second.txt", big, ZipEntrySpec::File, false, 1600000000}});
    Recorder rec;
    // The names asked for use backslashes yet match entries stored with slashes; the result 2
    // counts the two files, not the folder.
    EXPECT_EQ(extract(file, {"first.txt", "sub\\", "sub\\second.txt"}, rec), 2);

    const std::vector<std::int32_t> expected = {
        kActionFileCount,  kActionTotalBytes, kActionFileBegins, kActionProgress, kActionFileEnds,
        kActionFileBegins, kActionFileEnds,   kActionFileBegins, kActionProgress, kActionProgress,
        kActionProgress,   kActionProgress,   kActionFileEnds,   kActionBatchEnds};
    EXPECT_EQ(rec.actions(), expected);
    EXPECT_EQ(rec.events[0].number, 3);
    // Total bytes are 3 for first.txt plus 200000 for second.txt; the progress numbers add up to
    // the same.
    EXPECT_EQ(rec.events[1].number, 3 + 200000);
    EXPECT_EQ(rec.events[2].text, "first.txt");
    EXPECT_EQ(rec.events[2].number, 3);
    EXPECT_EQ(rec.statuses(), (std::vector<std::int32_t>{kStatusOk, kStatusOk, kStatusOk}));
    std::int64_t progress = 0;
    for (const Event& e : rec.events)
        progress += e.action == kActionProgress ? e.number : 0;
    EXPECT_EQ(progress, 3 + 200000);

    EXPECT_EQ(readFile(m_out / "first.txt"), "one");
    EXPECT_EQ(readFile(m_out / "sub" / "second.txt"), big);
    struct stat st;
    ASSERT_EQ(stat((m_out / "first.txt").c_str(), &st), 0);
    // DOS times have two-second steps.
    EXPECT_NEAR(static_cast<double>(st.st_mtime), 1600000000.0, 2.0);
}

TEST_F(UnzDllTest, EntryNamesBecomeUtf8FileNames)
{
    const std::string cp949 = "\xC7\xD1\xB1\xDB.txt"; // 한글.txt in CP949, stored unflagged
    const std::string utf8 = "\xEC\x95\xBD.txt";      // 약.txt, stored with the UTF-8 flag
    const auto file = archive({{cp949, "k"}, {utf8, "u"}});
    Recorder rec;
    // Names asked for in UTF-8 match both the unflagged CP949 name and the flagged UTF-8 one, and
    // both are written under UTF-8 names.
    EXPECT_EQ(extract(file, {"한글.txt", "약.txt"}, rec), 2);
    EXPECT_EQ(readFile(m_out / "한글.txt"), "k");
    EXPECT_EQ(readFile(m_out / "약.txt"), "u");
    // events[2] is the first file-begins report, after the file count and total bytes.
    EXPECT_EQ(rec.events[2].text, "한글.txt");
}

TEST_F(UnzDllTest, NamesThatWouldLeaveTheFolderAreRefused)
{
    // Parent steps, absolute paths and drive letters, with either slash.
    const std::vector<std::string> hostile = {
        "../evil1.txt",     "..\\evil2.txt", "a/../../evil3.txt", "a\\..\\..\\evil4.txt", "/tmp/evil5.txt",
        "\\evil6.txt",      "C:evil7.txt",   "C:\\evil8.txt",     "c:/evil9.txt",         "..",
        "./..//evil10.txt",
    };
    std::vector<ZipEntrySpec> entries;
    for (const std::string& name : hostile)
        entries.push_back({name, "bad"});
    // The one acceptable name: its '.' step is dropped, so it lands at a/b.txt.
    entries.push_back({"a/./b.txt", "good"});
    const auto file = archive(entries);
    std::vector<std::string> names = hostile;
    names.push_back("a/./b.txt");

    Recorder rec;
    // Only the last entry is extracted; every hostile one ends refused.
    EXPECT_EQ(extract(file, names, rec), 1);
    std::vector<std::int32_t> expected(hostile.size(), kStatusRefused);
    expected.push_back(kStatusOk);
    EXPECT_EQ(rec.statuses(), expected);
    EXPECT_EQ(readFile(m_out / "a" / "b.txt"), "good");
    // No file appears anywhere in the test folder outside out, and none at the absolute name.
    EXPECT_TRUE(strayFiles().empty());
    EXPECT_FALSE(fs::exists("/tmp/evil5.txt"));
}

TEST_F(UnzDllTest, LinksAreNeitherCreatedNorFollowed)
{
    // Before extraction, out holds a folder link and a file link, both pointing into another
    // TempDir.
    TempDir outside;
    writeFile(outside / "victim.txt", "untouched");
    fs::create_directory_symlink(outside.path(), m_out / "linkdir");
    fs::create_symlink(outside / "victim.txt", m_out / "victim.txt");
    const auto file = archive({{"link", "/etc/passwd", ZipEntrySpec::Link},
                               {"linkdir/planted.txt", "bad"},
                               {"victim.txt", "new", ZipEntrySpec::File, false, 2000000000}});
    Recorder rec;
    // Every existing-file question is answered with overwrite.
    rec.answer = [](UnzCallbackRecord& r) {
        if (r.actionCode == kActionFileExists)
            r.number = 1;
    };
    // The link entry is refused, and planted.txt fails to write because linkdir is not followed.
    // victim.txt, overwritten with a later archived time, is the one file extracted.
    EXPECT_EQ(extract(file, {"link", "linkdir/planted.txt", "victim.txt"}, rec), 1);
    EXPECT_EQ(rec.statuses(), (std::vector<std::int32_t>{kStatusRefused, kStatusWriteError, kStatusOk}));
    EXPECT_FALSE(fs::exists(fs::symlink_status(m_out / "link")));
    EXPECT_FALSE(fs::exists(outside / "planted.txt"));
    // The link in the folder is replaced by the file; its target is untouched.
    EXPECT_FALSE(fs::is_symlink(m_out / "victim.txt"));
    EXPECT_EQ(readFile(m_out / "victim.txt"), "new");
    EXPECT_EQ(readFile(outside / "victim.txt"), "untouched");
}

TEST_F(UnzDllTest, AnExistingFileIsReplacedOnlyWhenTheProgramSaysSo)
{
    const std::time_t archived = 1600000000;
    const auto file = archive({{"older.txt", "new", ZipEntrySpec::File, false, archived},
                               {"newer.txt", "new", ZipEntrySpec::File, false, archived}});
    writeFile(m_out / "older.txt", "old");
    writeFile(m_out / "newer.txt", "old");
    // older.txt is backdated ten years so it is older than the archived time; newer.txt, just
    // written, is newer than it.
    fs::last_write_time(m_out / "older.txt", fs::file_time_type::clock::now() - std::chrono::hours(24 * 365 * 10));

    Recorder rec;
    // Overwrite exactly when the library reports the existing file older.
    rec.answer = [](UnzCallbackRecord& r) {
        if (r.actionCode == kActionFileExists)
            r.number = r.value & 1;
    };
    EXPECT_EQ(extract(file, {"older.txt", "newer.txt"}, rec), 1);
    std::vector<int> values;
    for (const Event& e : rec.events)
        if (e.action == kActionFileExists)
            values.push_back(e.value);
    // Bit 0 of value was set for older.txt and clear for newer.txt, so one file was replaced and
    // the other kept.
    EXPECT_EQ(values, (std::vector<int>{1, 0}));
    EXPECT_EQ(rec.statuses(), (std::vector<std::int32_t>{kStatusOk, kStatusKept}));
    EXPECT_EQ(readFile(m_out / "older.txt"), "new");
    EXPECT_EQ(readFile(m_out / "newer.txt"), "old");
}

TEST_F(UnzDllTest, EncryptedEntriesAskForThePassword)
{
    const auto file = archive({{"secret.txt", "hidden", ZipEntrySpec::File, false, 0, "right"}});
    // Each case gives a password in the block, the answers to each request in turn, the file's
    // status and the number carried by each request.
    struct Case {
        const char* label;
        const char* blockPassword;
        std::vector<std::string> answers; // "" answers with value 0
        std::int32_t status;
        std::vector<int> requestNumbers;
    } cases[] = {
        {"block password", "right", {}, kStatusOk, {}},
        {"asked once", nullptr, {"right"}, kStatusOk, {3}},
        {"wrong, then right", nullptr, {"wrong", "right"}, kStatusOk, {3, 2}},
        {"wrong block password, then asked", "wrong", {"right"}, kStatusOk, {3}},
        {"declined", nullptr, {""}, kStatusNoPassword, {3}},
        {"wrong three times", nullptr, {"a", "b", "c", "right"}, kStatusNoPassword, {3, 2, 1}},
    };
    // Request numbers count down from 3, and three wrong answers end in no password, so the fourth
    // answer is never asked for. A wrong block password is tried first and costs no request.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove_all(m_out);
        fs::create_directory(m_out);
        Recorder rec;
        std::size_t next = 0;
        rec.answer = [&](UnzCallbackRecord& r) {
            if (r.actionCode != kActionPassword)
                return;
            // Once the answers run out, the empty string declines.
            const std::string a = next < c.answers.size() ? c.answers[next++] : "";
            r.value = a.empty() ? 0 : 1;
            // The answer is written into the record's own text buffer, which the library reads
            // back.
            std::strcpy(r.text, a.c_str());
            if (r.number > 0)
                --r.number;
        };
        // The result is 1 when the file was extracted and 0 otherwise.
        EXPECT_EQ(extract(file, {"secret.txt"}, rec, c.blockPassword), c.status == kStatusOk ? 1 : 0);
        EXPECT_EQ(rec.statuses(), std::vector<std::int32_t>{c.status});
        std::vector<int> numbers;
        for (const Event& e : rec.events) {
            if (e.action == kActionPassword) {
                numbers.push_back(e.number);
                // Each request names the entry it wants the password for.
                EXPECT_EQ(e.text, "secret.txt");
            }
        }
        EXPECT_EQ(numbers, c.requestNumbers);
        EXPECT_EQ(fs::exists(m_out / "secret.txt"), c.status == kStatusOk);
        if (c.status == kStatusOk) {
            EXPECT_EQ(readFile(m_out / "secret.txt"), "hidden");
        }
    }
}

// A strongly encrypted entry is a method the library lacks: it ends as
// unreadable at once, without a password request, whatever password is at
// hand (the archive library leaks when asked to open one).
TEST_F(UnzDllTest, StronglyEncryptedEntriesAreRefusedUnopened)
{
    // plain.txt checks that the batch goes on past the refused entry.
    const auto file = archive({{"strong.txt", "hidden", ZipEntrySpec::File, true, 0, "right"}, {"plain.txt", "fine"}});
    // Encrypted, strong encryption, sizes in a data descriptor.
    ordalo::test::PatchCentral(file, 0, ordalo::test::kCentralFlags, 0x49, 2);
    // Runs once with the right password in the block and once with none; both must end the same.
    for (const char* password : {"right", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(password ? password : "no password");
        fs::remove_all(m_out);
        fs::create_directory(m_out);
        Recorder rec;
        EXPECT_EQ(extract(file, {"strong.txt", "plain.txt"}, rec, password), 1);
        EXPECT_EQ(rec.statuses(), (std::vector<std::int32_t>{kStatusUnreadable, kStatusOk}));
        EXPECT_EQ(rec.count(kActionPassword), 0);
        EXPECT_FALSE(fs::exists(m_out / "strong.txt"));
        EXPECT_EQ(readFile(m_out / "plain.txt"), "fine");
    }
}

// Of a Unix mode the archive records, the file keeps its owner's execute
// right and nothing else; an archive made elsewhere records none.
TEST_F(UnzDllTest, OnlyTheOwnersExecuteRightOfARecordedModeIsKept)
{
    constexpr int kUnix = 3;
    constexpr int kDos = 0;
    const struct Case {
        const char* name;
        int host;
        std::uint32_t mode;
        bool ownerMayRun;
    } cases[] = {
        {"program", kUnix, S_IFREG | 0755, true},  {"owner-only", kUnix, S_IFREG | 0700, true},
        {"set-id", kUnix, S_IFREG | 06777, true},  {"others-only", kUnix, S_IFREG | 0011, false},
        {"plain", kUnix, S_IFREG | 0644, false},   {"no-type", kUnix, 0755, true},
        {"dos-host", kDos, S_IFREG | 0755, false},
    };
    std::vector<ZipEntrySpec> entries;
    std::vector<std::string> names;
    for (const Case& c : cases) {
        // Every entry holds a script and records its host and Unix mode.
        entries.push_back({c.name, "#!/bin/sh\n", ZipEntrySpec::File, false, 0, "", c.host, c.mode});
        names.push_back(c.name);
    }
    // An existing file takes the new file's rights with its contents.
    writeFile(m_out / "program", "old");
    Recorder rec;
    rec.answer = [](UnzCallbackRecord& r) {
        if (r.actionCode == kActionFileExists)
            r.number = 1;
    };
    // A known umask of 022 fixes the expected modes: 0644 for a file, 0744 with the owner's
    // execute right. The old mask is put back afterwards.
    const mode_t umaskBefore = ::umask(022);
    EXPECT_EQ(extract(archive(entries), names, rec), static_cast<std::int32_t>(std::size(cases)));
    ::umask(umaskBefore);
    for (const Case& c : cases) {
        struct stat st;
        ASSERT_EQ(::stat((m_out / c.name).c_str(), &st), 0) << c.name;
        // Set-id bits and group and others' execute are all dropped. no-type keeps owner execute
        // though its mode lacks a file type, and the DOS host's mode is ignored.
        EXPECT_EQ(st.st_mode & 07777, c.ownerMayRun ? 0744u : 0644u) << c.name;
    }
}

TEST_F(UnzDllTest, DamagedEntriesFailAloneAndLeaveNothing)
{
    const std::string big(100000, 'z');
    using ordalo::test::kCentralMethod;
    using ordalo::test::kCentralUncompressedSize;
    using ordalo::test::PatchCentral;
    // Damages the data of entry 0, the bad.txt of each case.
    const auto corrupt = [](const fs::path& f) { ordalo::test::CorruptData(f, 0); };
    struct Case {
        const char* label;
        // The CRC cases store bad.txt uncompressed, so the damaged bytes reach the CRC check.
        bool stored;
        std::function<void(const fs::path&)> damage; // applied to entry 0
        int crcAnswer;                               // what the program answers to a CRC question
        std::int32_t status;
        bool fileKept;
    } cases[] = {
        {"CRC error declined", true, corrupt, 0, kStatusCrcError, false},
        {"CRC error accepted", true, corrupt, 1, kStatusOk, true},
        {"unknown method", false, [](const fs::path& f) { PatchCentral(f, 0, kCentralMethod, 77, 2); }, 0,
         kStatusUnreadable, false},
        {"declared size past the limit", false,
         [](const fs::path& f) { PatchCentral(f, 0, kCentralUncompressedSize, 0x80000000u, 4); }, 0, kStatusTooLarge,
         false},
        {"data longer than declared (a bomb)", false,
         [](const fs::path& f) { PatchCentral(f, 0, kCentralUncompressedSize, 10, 4); }, 0, kStatusTooLarge, false},
    };
    // A declared size of 0x80000000 ends as too large, and so does data that outgrows a declared
    // size of 10 bytes; method 77 ends unreadable.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove_all(m_out);
        fs::create_directory(m_out);
        // good.txt follows bad.txt in every case and must come out whole.
        const auto file = archive({{"bad.txt", big, ZipEntrySpec::File, c.stored}, {"good.txt", "fine"}});
        c.damage(file);
        Recorder rec;
        rec.answer = [&](UnzCallbackRecord& r) {
            if (r.actionCode == kActionCrcError)
                r.value = c.crcAnswer;
        };
        // Accepting a CRC error keeps bad.txt, so both files count.
        EXPECT_EQ(extract(file, {"bad.txt", "good.txt"}, rec), c.fileKept ? 2 : 1);
        EXPECT_EQ(rec.statuses(), (std::vector<std::int32_t>{c.status, kStatusOk}));
        EXPECT_EQ(fs::exists(m_out / "bad.txt"), c.fileKept);
        EXPECT_EQ(readFile(m_out / "good.txt"), "fine");
        // No temporary file is left behind.
        EXPECT_EQ(std::distance(fs::directory_iterator(m_out), fs::directory_iterator()), c.fileKept ? 2 : 1);
    }
}

TEST_F(UnzDllTest, WhatCannotBeFoundOrOpenedEndsWithAnErrorStatus)
{
    const auto file = archive({{"here.txt", "1"}});
    Recorder missingName;
    // A name not in the archive ends unreadable while the other entry is extracted.
    EXPECT_EQ(extract(file, {"here.txt", "absent.txt"}, missingName), 1);
    EXPECT_EQ(missingName.statuses(), (std::vector<std::int32_t>{kStatusOk, kStatusUnreadable}));

    const fs::path truncated = m_dir / "truncated.zip";
    const std::string bytes = readFile(file);
    // Cutting the last 30 bytes removes the 22-byte end record of this one-entry archive, so the
    // archive cannot be opened.
    writeFile(truncated, bytes.substr(0, bytes.size() - 30));
    Recorder rec;
    EXPECT_EQ(extract(truncated, {"here.txt"}, rec), 0);
    EXPECT_EQ(rec.statuses(), std::vector<std::int32_t>{kStatusUnreadable});

    Recorder noFolder;
    // extract reads m_out, so the next call targets a folder that does not exist.
    m_out = m_dir / "missing";
    EXPECT_EQ(extract(file, {"here.txt"}, noFolder), 0);
    EXPECT_EQ(noFolder.statuses(), std::vector<std::int32_t>{kStatusWriteError});
}

TEST_F(UnzDllTest, StoppingEndsTheBatchAtOnceWithoutAPartialFile)
{
    const std::string big(300000, 'q');
    const auto file = archive({{"one.txt", "1"}, {"two.txt", big}, {"three.txt", "3"}});
    Recorder rec;
    rec.stopAt = [](const UnzCallbackRecord& r) {
        // Stops at the first progress report for two.txt.
        return r.actionCode == kActionProgress && std::string(r.text) == "two.txt";
    };
    // The result 1 counts one.txt; the folder holds only it, with no partial two.txt.
    EXPECT_EQ(extract(file, {"one.txt", "two.txt", "three.txt"}, rec), 1);
    EXPECT_EQ(rec.events.back().action, kActionProgress);
    EXPECT_EQ(rec.count(kActionBatchEnds), 0);
    EXPECT_EQ(std::distance(fs::directory_iterator(m_out), fs::directory_iterator()), 1);
}

TEST_F(UnzDllTest, ABlockOfAnotherInterfaceOrWithoutCallbackDoesNothing)
{
    const auto file = archive({{"x.txt", "1"}});
    const std::string path = file.string();
    const std::string dir = (m_out / "").string();
    UnzFileSpec fileSpec{};
    fileSpec.name = "x.txt";
    UnzParams params{};
    // 159 is not kUnzInterfaceVersion, so the block is turned away.
    params.version = 159;
    params.callback = &Recorder::callback;
    params.specCount = 1;
    params.fileSpecs = &fileSpec;
    params.archivePath = path.c_str();
    params.extractDir = dir.c_str();
    EXPECT_EQ(UnzDllExecEntry()(&params), 0);
    params.version = kUnzInterfaceVersion;
    // With the right version but no callback, the result is still 0.
    params.callback = nullptr;
    EXPECT_EQ(UnzDllExecEntry()(&params), 0);
    // A null block is also turned away.
    EXPECT_EQ(UnzDllExecEntry()(nullptr), 0);
    EXPECT_FALSE(fs::exists(m_out / "x.txt"));
}

} // namespace
