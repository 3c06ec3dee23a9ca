/*
 * Tests CompactDatabase on throwaway SQLite files built with the local database schema, filled
 * with 3000 rows and then mostly emptied so many freed pages are left to reclaim. A fixture
 * records the busy-cursor hook, so each test can check the on-then-off pair the compaction
 * requests. The cases cover compacting a file onto itself and into another file, and a working
 * copy left by an earlier run. They also cover failures that must leave the source byte for byte
 * as it was, a read-only folder, and a stale journal beside the destination.
 */
#include "foundation/CompactDatabase.h"
#include "foundation/MD_Const.h"
#include "foundation/ScreenHooks.h"
#include "platform/system/FileMode.h"
#include "support/LocalDatabase.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace ordalo;
namespace fs = std::filesystem;

namespace {

// Runs statements on a database file; the first column of the last row of
// the last statement comes back as text.
std::string Sql(const fs::path& file, const std::string& statements)
{
    sqlite3* db = nullptr;
    // Opened read-write without the create flag, so a missing file fails the expectation instead
    // of producing an empty database.
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    std::string result;
    // Runs for each row of each statement and overwrites result every time, so only the last row's
    // first column survives; a NULL becomes empty text.
    auto keep = [](void* out, int, char** values, char**) {
        *static_cast<std::string*>(out) = values[0] ? values[0] : "";
        return 0;
    };
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, statements.c_str(), keep, &result, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
    return result;
}

std::string Bytes(const fs::path& file)
{
    return test::readFile(file);
}

// A local database with a few rows kept and many pages freed.
void MakeGappyDatabase(const fs::path& file, int keep)
{
    test::makeLocalDatabase(file);
    // Each name carries 40 random bytes as hex so the rows spread over many pages; deleting every
    // code above keep frees them, e.g. keep 7 leaves codes 1 to 7.
    Sql(file,
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
        "INSERT INTO Goods_Master (Goods_Master_CD, CTG_CD, Goods_NM) "
        "SELECT i, '01', '약품 ' || i || ' ' || hex(randomblob(40)) FROM n;"
        "DELETE FROM Goods_Master WHERE Goods_Master_CD > "
            + std::to_string(keep) + ";");
}

// Records what the compaction asks of the cursor.
class CompactDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every call of the hook appends its flag, so a balanced compaction records true then
        // false.
        screenHooks().setBusyCursor = [this](bool busy) { m_cursor.push_back(busy); };
    }
    // Cleared so no later code calls into a fixture that no longer exists.
    void TearDown() override { screenHooks().setBusyCursor = nullptr; }

    test::TempDir m_dir;
    std::vector<bool> m_cursor;
};

} // namespace

TEST_F(CompactDatabaseTest, CompactsAFileOntoItselfThroughOneCopy)
{
    const fs::path db = m_dir / "Ordalo.mdb";
    MakeGappyDatabase(db, 7);
    ::chmod(db.c_str(), 0640);
    const auto sizeBefore = fs::file_size(db);

    ASSERT_TRUE(CompactDatabase(db.string(), db.string()));
    // With 7 of 3000 rows left, dropping the freed pages must bring the file under a quarter of
    // its old size.
    EXPECT_LT(fs::file_size(db), sizeBefore / 4);
    // Codes 1 to 7 survive: a count of 7 and a sum of 1+2+...+7 = 28.
    EXPECT_EQ(Sql(db, "SELECT count(*) || ':' || sum(Goods_Master_CD) FROM Goods_Master"), "7:28");
    EXPECT_EQ(Sql(db, "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir.path()), fs::directory_iterator()), 1)
        << "no \"New\" copy and no journal beside it";
    EXPECT_EQ(test::ModeOf(db), 0640u) << "the file keeps its permissions";
    EXPECT_EQ(m_cursor, (std::vector<bool>{true, false}));
}

TEST_F(CompactDatabaseTest, AMissingSourceChangesNothing)
{
    // A missing source must fail before any file is made and before the cursor is touched.
    EXPECT_FALSE(CompactDatabase((m_dir / "Ordalo.mdb").string(), (m_dir / "Ordalo.mdb").string()));
    EXPECT_TRUE(fs::is_empty(m_dir.path()));
    EXPECT_TRUE(m_cursor.empty()) << "the cursor is left alone";
}

TEST_F(CompactDatabaseTest, ACopyLeftByAnEarlierRunIsRemovedFirst)
{
    const fs::path db = m_dir / "Ordalo.mdb";
    MakeGappyDatabase(db, 3);
    // The working copy's name is "New" plus the destination's file name, as the failure cases also
    // check.
    test::writeFile(m_dir / "NewOrdalo.mdb", "half a copy");
    ASSERT_TRUE(CompactDatabase(db.string(), db.string()));
    EXPECT_FALSE(fs::exists(m_dir / "NewOrdalo.mdb"));
    EXPECT_EQ(Sql(db, "SELECT count(*) FROM Goods_Master"), "3");
}

// Two different files: the source stays as it was and the destination is
// made, also where the destination's working copy would carry the source's
// own name.
TEST_F(CompactDatabaseTest, CompactsIntoAnotherFileAndLeavesTheSourceAlone)
{
    struct Case {
        const char* what;
        std::string source; // relative to a folder that holds an empty "data"
        std::string dest;
        bool olderDest; // the destination holds an older file
    };
    // The last case reaches NewOrdalo.mdb through data/.., the same file as Ordalo.mdb's working
    // copy but a different string; the empty "data" folder makes that spelling resolve.
    const Case cases[] = {
        {"an older destination", "Ordalo.mdb", "Copy.mdb", true},
        {"the source named like the working copy", "NewOrdalo.mdb", "Ordalo.mdb", false},
        {"the same, spelled through another folder", "data/../NewOrdalo.mdb", "Ordalo.mdb", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const fs::path source = dir / c.source;
        const fs::path dest = dir / c.dest;
        fs::create_directories(dir / "data");
        MakeGappyDatabase(source, 5);
        if (c.olderDest)
            test::writeFile(dest, "an older file");
        const std::string sourceBytes = Bytes(source);

        ASSERT_TRUE(CompactDatabase(source.string(), dest.string()));
        EXPECT_EQ(Bytes(source), sourceBytes);
        EXPECT_EQ(Sql(dest, "SELECT count(*) FROM Goods_Master"), "5");
        EXPECT_LT(fs::file_size(dest), sourceBytes.size() / 4);
        // The source may be spelled through data/.., so it is matched with fs::equivalent rather
        // than by path.
        for (const auto& entry : fs::directory_iterator(dir.path()))
            EXPECT_TRUE(entry.path() == dir / "data" || entry.path() == dest || fs::equivalent(entry.path(), source))
                << entry.path().filename() << " is left beside them";
    }
}

TEST_F(CompactDatabaseTest, AFailureLeavesTheSourceWhole)
{
    struct Case {
        const char* what;
        std::function<void(const fs::path& folder)> prepare; // makes source "Ordalo.mdb" and whatever breaks
        std::string dest;                                    // relative to the folder
    };
    // Each case breaks a different step: reading the source, writing the destination, reaching its
    // folder, removing the leftover copy.
    const Case cases[] = {
        {"not a database", [](const fs::path& f) { test::writeFile(f / "Ordalo.mdb", std::string(4096, 'x')); },
         "Ordalo.mdb"},
        {"destination is a folder",
         [](const fs::path& f) {
             MakeGappyDatabase(f / "Ordalo.mdb", 2);
             // A non-empty folder in the destination's place, so it cannot be removed or
             // overwritten as a file.
             fs::create_directories(f / "Dest.mdb" / "inside");
         },
         "Dest.mdb"},
        {"destination folder missing", [](const fs::path& f) { MakeGappyDatabase(f / "Ordalo.mdb", 2); },
         "missing/Ordalo.mdb"},
        {"leftover copy that cannot be removed",
         [](const fs::path& f) {
             MakeGappyDatabase(f / "Ordalo.mdb", 2);
             fs::create_directories(f / "NewOrdalo.mdb" / "inside");
         },
         "Ordalo.mdb"},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        c.prepare(dir.path());
        const fs::path source = dir / "Ordalo.mdb";
        const std::string before = Bytes(source);
        // The fixture's record spans all cases, so it is emptied to check that each failure still
        // turns the cursor off.
        m_cursor.clear();

        EXPECT_FALSE(CompactDatabase(source.string(), (dir / c.dest).string())) << c.what;
        EXPECT_EQ(Bytes(source), before) << c.what;
        // Only regular files count: the folders some cases plant under these names are allowed to
        // remain.
        EXPECT_FALSE(fs::is_regular_file(dir / "NewOrdalo.mdb")) << c.what;
        EXPECT_FALSE(fs::is_regular_file(dir / "NewDest.mdb")) << c.what;
        EXPECT_EQ(m_cursor, (std::vector<bool>{true, false})) << c.what;
    }
}

TEST_F(CompactDatabaseTest, AReadOnlyFolderLeavesTheSourceWhole)
{
    // Root ignores permission bits, so the failure this test needs would not happen.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    const fs::path folder = m_dir / "ro";
    fs::create_directory(folder);
    MakeGappyDatabase(folder / "Ordalo.mdb", 2);
    const std::string before = Bytes(folder / "Ordalo.mdb");
    // Read and enter but no write: nothing new, including a working copy, can be created in the
    // folder.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(CompactDatabase((folder / "Ordalo.mdb").string(), (folder / "Ordalo.mdb").string()));
    // Restored before the read and so the TempDir can remove the folder afterwards.
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(Bytes(folder / "Ordalo.mdb"), before);
}

TEST_F(CompactDatabaseTest, AJournalOfTheReplacedFileIsNotPlayedIntoTheNewOne)
{
    // A crash in the middle of a write leaves the destination with a hot
    // journal; once the file is replaced, that journal belongs to nothing.
    const fs::path source = m_dir / "Ordalo.mdb";
    const fs::path dest = m_dir / "Dest.mdb";
    MakeGappyDatabase(source, 4);
    MakeGappyDatabase(dest, 9);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(dest.c_str(), &db), SQLITE_OK);
        // cache_size 1 makes changed pages spill into the file while the transaction is still
        // open, so a journal sits beside a changed file.
        sqlite3_exec(
            db,
            "PRAGMA cache_size = 1; BEGIN; DELETE FROM Goods_Master;"
            "INSERT INTO Goods_Master (Goods_Master_CD, Goods_NM) SELECT 1, hex(randomblob(500)) "
            "FROM (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) SELECT i FROM n);",
            nullptr, nullptr, nullptr);
        // Copy the file and its journal as a crash would leave them.
        fs::copy_file(dest, m_dir / "Crashed.mdb");
        fs::copy_file(dest.string() + "-journal", m_dir / "Crashed.mdb-journal");
        // Only the original is rolled back; the copies keep the state the crash would leave.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    const fs::path crashed = m_dir / "Crashed.mdb";
    // Crashed.mdb is replaced by the compacted file; its stale journal must go with it, or opening
    // the new file would play old pages into it.
    ASSERT_TRUE(CompactDatabase(source.string(), crashed.string()));
    EXPECT_FALSE(fs::exists(crashed.string() + "-journal"));
    // The 4 rows are the source's, not the 9 the destination had.
    EXPECT_EQ(Sql(crashed, "SELECT count(*) FROM Goods_Master"), "4");
    EXPECT_EQ(Sql(crashed, "PRAGMA integrity_check"), "ok");
}
