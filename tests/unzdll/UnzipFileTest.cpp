// UnzipFile with the unzip component and the real unzip library, the way the
// catalogue refresh calls it.

#include "ZipMaker.h"
#include "foundation/MD_Const.h"
#include "foundation/ScreenHooks.h"
#include "foundation/zip/Zip.h"
#include "foundation/zip/ZipDlls.h"
#include "foundation/zip/ZipScreen.h"
#include "refresh/UnzipFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using ordalo::ZipAnswer;
using ordalo::ZipBox;
using ordalo::test::MakeZip;
using ordalo::test::readFile;
using ordalo::test::TempDir;
using ordalo::test::writeFile;
using ordalo::test::ZipEntrySpec;
namespace fs = std::filesystem;

namespace {

// One message box as the zip component raised it.
struct Box {
    std::string caption;
    std::string text;
    ZipBox box;
};

class UnzipFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_cwd = fs::current_path();
        ProgramDir = ORDALO_PROGRAM_DIR;
        out = dir / "out";
        fs::create_directory(out);
        // Every box is recorded and answered with the fixture's answer, which is Ok unless a test
        // changes it.
        ordalo::zipScreenHooks().zipBox = [this](const std::string& caption, const std::string& text, ZipBox box) {
            boxes.push_back({caption, text, box});
            return answer;
        };
        // Counts how often the cursor is put back.
        ordalo::screenHooks().restoreCursor = [this] { ++cursorResets; };
    }
    void TearDown() override
    {
        // Reset so no later test calls this fixture's lambdas, which capture this.
        ordalo::screenHooks() = {};
        ordalo::zipScreenHooks() = {};
        // Unloads the library so ProgramDir changes take effect on the next call.
        FreeZipDlls();
        fs::current_path(m_cwd);
    }

    // Makes the archive in the TempDir and returns its path as a string.
    std::string archive(const std::vector<ZipEntrySpec>& entries, const std::string& name = "data.zip")
    {
        const fs::path file = dir / name;
        MakeZip(file, entries);
        return file.string();
    }

    // Also sets `failed` to what UnzipFile reports.
    std::int32_t unzip(const std::string& file) { return UnzipFile(zip, file, out.string(), true, &failed); }

    TempDir dir;
    fs::path out;
    TZip zip;
    std::vector<Box> boxes;
    ZipAnswer answer = ZipAnswer::Ok;
    int cursorResets = 0;
    // Starts true, so a false seen after a call was written by UnzipFile.
    bool failed = true;

private:
    fs::path m_cwd;
};

TEST_F(UnzipFileTest, ExtractsEveryEntryAndLeavesTheFolderCurrent)
{
    const std::string file = archive({{"\xC7\xD1\xB1\xDB.txt", "korean"}, {"sub/x.txt", "x"}, {"Goods_Info.txt", "g"}});
    // The CP949-named entry comes out under its UTF-8 name.
    EXPECT_EQ(unzip(file), 3);
    EXPECT_FALSE(failed);
    EXPECT_EQ(readFile(out / "한글.txt"), "korean");
    EXPECT_EQ(readFile(out / "sub" / "x.txt"), "x");
    EXPECT_EQ(readFile(out / "Goods_Info.txt"), "g");
    // UnzipFile leaves the extraction folder current and the component's file list empty.
    EXPECT_EQ(fs::current_path(), out);
    EXPECT_TRUE(zip.FSpecs.empty());
    EXPECT_EQ(zip.ErrCount, 0);
    EXPECT_TRUE(boxes.empty());

    // Without a folder of its own the archive's folder is used.
    fs::current_path("/");
    zip.FSpecs = {"Goods_Info.txt"};
    zip.ExtrBaseDir.clear();
    fs::remove(dir / "Goods_Info.txt");
    EXPECT_EQ(zip.Extract(true), 1);
    EXPECT_EQ(fs::current_path(), dir.path());
    EXPECT_EQ(readFile(dir / "Goods_Info.txt"), "g");
}

TEST_F(UnzipFileTest, OnlyZipExtensionsAreTouched)
{
    struct Case {
        std::string name;
        bool isZip;
    } cases[] = {
        {"a.zip", true}, {"b.ZIP", true},      {"c.Zip", true},      {"d.zipx", false},
        {"e", false},    {"f.zip.bak", false}, {"g.zip.d/h", false},
    };
    // A real folder named g.zip.d, so h below it is a path whose folder, not the file, has a
    // zip-like name.
    fs::create_directory(dir / "g.zip.d");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(out);
        fs::create_directory(out);
        // &c - cases is the case's index, giving each made archive a name of its own.
        const fs::path made = dir / ("made" + std::to_string(&c - cases) + ".zip");
        MakeZip(made, {{"inside.txt", "1"}});
        const std::string path = (dir / c.name).string();
        // Only zip names receive the archive; other paths stay missing, and UnzipFile must not
        // create them.
        if (c.isZip)
            fs::rename(made, path);
        EXPECT_EQ(unzip(path), c.isZip ? 1 : 0);
        EXPECT_FALSE(failed) << "an untouched file is no failure";
        EXPECT_EQ(fs::exists(out / "inside.txt"), c.isZip);
        EXPECT_EQ(fs::exists(path), c.isZip);
    }
}

TEST_F(UnzipFileTest, AMissingArchiveIsCreatedEmptyAndExtractsNothing)
{
    const std::string path = (dir / "ordalo.zip").string();
    EXPECT_EQ(unzip(path), 0);
    EXPECT_FALSE(failed);
    // 22 bytes is an end record alone: an archive with no entries.
    EXPECT_EQ(fs::file_size(path), 22u);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(UnzipFileTest, RelativeNamesAreReadAgainstTheCurrentDirectoryOfTheCall)
{
    archive({{"a.txt", "1"}});
    fs::current_path(dir.path());
    // Both names are relative and are read against dir, made current above.
    EXPECT_EQ(UnzipFile(zip, "data.zip", "out", true), 1);
    EXPECT_EQ(readFile(out / "a.txt"), "1");
    EXPECT_EQ(fs::current_path(), out);
}

TEST_F(UnzipFileTest, RefusedExtractionsAreReportedAndExtractNothing)
{
    const std::string file = archive({{"a.txt", "1"}});
    const fs::path missing = dir / "nowhere";
    const std::string spanned = archive({{"a.txt", "1"}}, "disk2.zip");
    std::string bytes = readFile(spanned);
    // This is offset 4 into the 22-byte end record; the value 1 marks the archive as a later disk
    // of a set.
    bytes[bytes.size() - 22 + 4] = 1; // number of this disk
    writeFile(spanned, bytes);
    struct Case {
        std::string archive;
        fs::path folder;
        std::string text;
    } cases[] = {
        {file, missing, TZip::NoFolderRefusal(missing.string())},
        {spanned, out, TZip::kMultiDiskRefusal},
    };
    for (const Case& c : cases) {
        boxes.clear();
        // Both are refused before any extraction, with one information box captioned with the
        // program title.
        EXPECT_EQ(UnzipFile(zip, c.archive, c.folder.string(), true, &failed), 0);
        EXPECT_TRUE(failed);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, "OrdaloPro");
        EXPECT_EQ(boxes[0].text, c.text);
        EXPECT_EQ(boxes[0].box, ZipBox::Information);
    }
    // The missing folder is not created for the refused call.
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_FALSE(fs::exists(out / "a.txt"));
}

TEST_F(UnzipFileTest, ALibraryThatIsMissingOrRefusedExtractsNothingSilently)
{
    const std::string file = archive({{"a.txt", "1"}});
    TempDir empty;
    const std::string fakes = FAKE_UNZDLL_DIR;
    // No library, two fake libraries and a relative folder name: each gives 0 and failed, with no
    // box.
    for (const std::string& folder :
         {empty.path().string(), fakes + "/v159", fakes + "/noexec", std::string("program")}) {
        SCOPED_TRACE(folder);
        // Unload first, or the library loaded by the previous pass would be used.
        FreeZipDlls();
        ProgramDir = folder;
        EXPECT_EQ(unzip(file), 0);
        EXPECT_TRUE(failed);
        EXPECT_FALSE(fs::exists(out / "a.txt"));
        EXPECT_TRUE(boxes.empty());
    }
    // A library of its own name in the extraction folder is never loaded.
    fs::copy_file(fs::path(ORDALO_PROGRAM_DIR) / "UnzDll.dll", out / "UnzDll.dll");
    // The copy sits in the current folder too, and is still not loaded while ProgramDir has no
    // library.
    fs::current_path(out);
    ProgramDir = empty.path().string();
    EXPECT_EQ(unzip(file), 0);
    ProgramDir = ORDALO_PROGRAM_DIR;
    // With the real program folder, the same call succeeds.
    EXPECT_EQ(unzip(file), 1);
}

TEST_F(UnzipFileTest, FilesThatFailAreReportedOnceInTheErrorsBox)
{
    const std::string file = archive({{"bad1.txt", "abc", ZipEntrySpec::File, true},
                                      {"good.txt", "ok"},
                                      {"bad2.txt", "def", ZipEntrySpec::File, true},
                                      {"../escape.txt", "bad"}});
    // Entries 0 and 2 are damaged; the escaping name makes a third failure.
    ordalo::test::CorruptData(file, 0);
    ordalo::test::CorruptData(file, 2);
    answer = ZipAnswer::No; // do not keep a file that fails its check
    EXPECT_EQ(unzip(file), 1);
    EXPECT_TRUE(failed);
    // Three errors: two declined CRC failures and one refused name.
    EXPECT_EQ(zip.ErrCount, 3);
    ASSERT_EQ(boxes.size(), 3u); // two CRC questions, then the one box
    EXPECT_EQ(boxes[2].caption, "ERRORS");
    EXPECT_EQ(boxes[2].box, ZipBox::Stop);
    EXPECT_FALSE(fs::exists(out / "bad1.txt"));
    EXPECT_FALSE(fs::exists(dir / "escape.txt"));
    EXPECT_EQ(readFile(out / "good.txt"), "ok");
}

TEST_F(UnzipFileTest, ExistingFilesAreReplacedOnlyByNewerOnes)
{
    const std::time_t archived = 1600000000;
    const std::string file = archive({{"older.txt", "new", ZipEntrySpec::File, false, archived},
                                      {"newer.txt", "new", ZipEntrySpec::File, false, archived}});
    writeFile(out / "older.txt", "old");
    writeFile(out / "newer.txt", "old");
    // Backdated ten years, so only older.txt is older than the archived time.
    fs::last_write_time(out / "older.txt", fs::file_time_type::clock::now() - std::chrono::hours(24 * 365 * 10));
    EXPECT_EQ(unzip(file), 1);
    EXPECT_FALSE(failed);
    EXPECT_EQ(readFile(out / "older.txt"), "new");
    EXPECT_EQ(readFile(out / "newer.txt"), "old");
    EXPECT_TRUE(boxes.empty());
    // A second run finds every file as new as the archive's: nothing newer,
    // which is no failure.
    EXPECT_EQ(unzip(file), 0);
    EXPECT_FALSE(failed);
}

// An error raised during the extraction is swallowed (result 0); a cancel
// keeps the library's count. Either way the unpacking failed.
TEST_F(UnzipFileTest, AnExtractionStoppedMidwayFails)
{
    const std::string file = archive({{"big.txt", std::string(300000, 'b')}, {"after.txt", "a"}});
    const struct Case {
        const char* what;
        bool raise;
        int cursorResets;
    } cases[] = {{"a handler raises", true, 1}, {"the user cancels", false, 0}};
    // Each case stops at the first progress report, either by throwing or by setting Cancel.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cursorResets = 0;
        zip.OnZEDProgressEvent = [&c](TZip& sender, const std::string&, std::int32_t, std::int32_t) {
            if (c.raise)
                throw std::runtime_error("handler failed");
            sender.Cancel = true;
        };
        // Only the raising case restores the cursor. Either way out is left empty, with no partial
        // big.txt and no after.txt.
        EXPECT_EQ(unzip(file), 0);
        EXPECT_TRUE(failed);
        EXPECT_EQ(cursorResets, c.cursorResets);
        EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 0);
    }
}

TEST_F(UnzipFileTest, ErrorsNamingTheArchiveReachTheCaller)
{
    const fs::path file = dir / "broken.zip";
    writeFile(file, "not an archive at all");
    // The error about the archive itself is not swallowed like a handler's error.
    EXPECT_THROW(unzip(file.string()), ZipException);
}

} // namespace
