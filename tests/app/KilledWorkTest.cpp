#include "e2e/StandInSite.h"
#include "foundation/FileNames.h"
#include "foundation/MD_Const.h"
#include "platform/system/TINetDetector.h"
#include "refresh/CatalogueImport.h"
#include "support/LocalDatabase.h"
#include "support/TempDir.h"
#include "tools/catalog/SampleCatalogue.h"

#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;
using ordalo::test::readFile;
using ordalo::test::TempDir;

// The catalogue text file of each catalogue table.
const std::map<std::string, std::string> kCatalogueFiles = {
    {"Ctg_Disp", "ctg_disp.txt"},
    {"Disp_Goods_Group", "Disp_Goods_Group.txt"},
    {"Goods_Info", "Goods_Info.txt"},
    {"Goods_Master", "Goods_Master.txt"},
    {"Seller_Info", "Seller_Info.txt"},
    {"Seller_Info_Area", "Seller_Info_Area.txt"},
    {"Spc_Goods_Info", "Spc_Goods_Info.txt"},
};

// One connection to a database file, as any program would open it: a
// journal left by a killed writer is played back first.
class Database {
public:
    explicit Database(const fs::path& file)
    {
        if (sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            sqlite3_close(m_db);
            throw std::runtime_error("cannot open " + file.string());
        }
        sqlite3_busy_timeout(m_db, 10000);
    }
    ~Database() { sqlite3_close(m_db); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    sqlite3* handle() const { return m_db; }
    bool exec(const std::string& sql)
    {
        return sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    // The first column of the first row, as text.
    std::string value(const std::string& sql)
    {
        sqlite3_stmt* statement = nullptr;
        std::string text = "(" + std::string(sqlite3_errmsg(m_db)) + ")";
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW)
            text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
        return text;
    }

    std::map<std::string, std::string> counts()
    {
        std::map<std::string, std::string> counts;
        for (const std::string_view table : ordalo::kCatalogueTables)
            counts[std::string(table)] = value("SELECT count(*) FROM " + std::string(table));
        counts["Seller_Chk"] = value("SELECT count(*) || ':' || total(sCheck) FROM Seller_Chk");
        return counts;
    }

    std::string integrity() { return value("PRAGMA integrity_check"); }

    // The tables and indexes as their statements made them.
    std::string schema()
    {
        return value("SELECT group_concat(sql, ';') FROM (SELECT sql FROM sqlite_master ORDER BY name)");
    }

private:
    sqlite3* m_db = nullptr;
};

// Imports the catalogue files of the folder into its database, in this process.
void importInto(const fs::path& folder)
{
    Database db(folder / ordalo::kDatabaseFile);
    ordalo::ImportProductData(
        db.handle(), [&](const std::string& sql) { return db.exec(sql); }, folder);
}

void writeCatalogue(const fs::path& folder, int masters, std::uint64_t seed)
{
    std::string error;
    ordalo::tools::SampleCatalogue catalogue({.masters = masters, .seed = seed});
    if (!catalogue.write(folder, error))
        throw std::runtime_error(error);
}

void copyFolder(const fs::path& from, const fs::path& to)
{
    fs::copy(from, to, fs::copy_options::recursive);
}

// The program's work killed at a chosen point (tests/app/InterruptedWork),
// then the real program started again in what was left.
class KilledWork : public ::testing::Test {
protected:
    // Runs the work in `folder` until it halts, then kills it. False, with
    // what the work wrote, when it ended without halting.
    ::testing::AssertionResult killHalfway(const QStringList& arguments)
    {
        QProcess work;
        work.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        work.start(QStringLiteral(ORDALO_INTERRUPTED_WORK), arguments);
        // Bounded only so that a broken run cannot hang the tests.
        const bool halted = QTest::qWaitFor(
            [&] {
                work.waitForReadyRead(100);
                return work.canReadLine() || work.state() == QProcess::NotRunning;
            },
            120000);
        const QByteArray said = work.readAll();
        work.kill();
        work.waitForFinished(60000);
        if (!halted || !said.startsWith("halted"))
            return ::testing::AssertionFailure() << "the work did not halt: " << said.toStdString();
        return ::testing::AssertionSuccess();
    }

    // Starts the real program in `folder` and waits until its main window has
    // been shown (it makes the desktop shortcut then): by that time it has
    // opened its database, emptied the catalogue and compacted the file. The
    // program is then killed at its login window.
    ::testing::AssertionResult startProgram(const fs::path& folder)
    {
        const fs::path home = m_root / ("home-" + folder.filename().string());
        const fs::path shortcut = home / "Desktop" / "바로 Ordalo.desktop";
        fs::create_directories(shortcut.parent_path());
        fs::create_directories(home / "runtime");
        fs::permissions(home / "runtime", fs::perms::owner_all);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", QString::fromStdString(home.string()));
        environment.insert("XDG_CONFIG_HOME", QString::fromStdString((home / "config").string()));
        environment.insert("XDG_RUNTIME_DIR", QString::fromStdString((home / "runtime").string()));
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(QString::fromStdString(folder.string()));
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QStringLiteral(ORDALO_PROGRAM), {});
        const bool shown =
            QTest::qWaitFor([&] { return fs::exists(shortcut) || program.state() == QProcess::NotRunning; }, 120000);
        const bool running = program.state() == QProcess::Running;
        program.kill();
        program.waitForFinished(60000);
        if (!shown || !running || !fs::exists(shortcut))
            return ::testing::AssertionFailure() << "the program did not come up, exit code " << program.exitCode();
        return ::testing::AssertionSuccess();
    }

    // Starts the program in `folder` as a pharmacist does (tests/app/SignedInStart)
    // and returns the catalogue its start-up showed: each catalogue table's
    // rows and their digest, and the suppliers' ticks. Empty when the run
    // failed.
    std::string startSignedIn(const fs::path& folder)
    {
        const fs::path shown = m_root / "shown.txt";
        fs::remove(shown);
        QProcess program;
        program.setWorkingDirectory(QString::fromStdString(folder.string()));
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(QStringLiteral(ORDALO_SIGNED_IN_START), {QString::fromStdString(shown.string())});
        // Bounded only so that a broken run cannot hang the tests.
        if (!program.waitForFinished(240000)) {
            program.kill();
            program.waitForFinished(60000);
        }
        if (program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0 || !fs::exists(shown)) {
            ADD_FAILURE() << "the program's start-up did not end, exit code " << program.exitCode();
            return {};
        }
        return readFile(shown);
    }

    // A program folder holding the delivered database with `masters` of the
    // sample catalogue imported and one supplier ticked.
    fs::path programFolder(const std::string& name, int masters)
    {
        const fs::path folder = m_root / name;
        fs::create_directories(folder);
        ordalo::test::makeLocalDatabase(folder / ordalo::kDatabaseFile);
        writeCatalogue(folder, masters, 1);
        importInto(folder);
        Database(folder / ordalo::kDatabaseFile).exec("UPDATE Seller_Chk SET sCheck = 1 WHERE rowid = 1");
        return folder;
    }

    TempDir m_root;
};

// Killed in the middle of a file or with every file appended (the offers'
// indexes not yet built again), with pages of its open transaction already
// in the database file: opened again, the file is whole, every table is as
// it was before the import, indexes and all, every text file is still there,
// and the program starts on it.
TEST_F(KilledWork, AnImportKilledHalfway)
{
    struct Case {
        std::string table; // or "imported": once that many files are in
        long row;
        bool pagesInTheFile; // the open transaction has written into the file
    };
    const fs::path catalogue = m_root / "catalogue";
    writeCatalogue(catalogue, 2000, 2);

    const Case cases[] = {{"Goods_Info", 5000, true}, {"Spc_Goods_Info", 1, true}, {"imported", 7, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const fs::path folder = programFolder("killed-in-" + c.table, 30);
        const auto before = Database(folder / ordalo::kDatabaseFile).counts();
        const std::string schemaBefore = Database(folder / ordalo::kDatabaseFile).schema();
        const std::string bytesBefore = readFile(folder / ordalo::kDatabaseFile);
        fs::copy(catalogue, folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);

        ASSERT_TRUE(killHalfway({"import", QString::fromStdString(folder.string()), QString::fromStdString(c.table),
                                 QString::number(c.row)}));
        ASSERT_TRUE(fs::exists(folder / "Ordalo.mdb-journal")) << "the transaction was open";
        if (c.pagesInTheFile) {
            ASSERT_NE(readFile(folder / ordalo::kDatabaseFile), bytesBefore);
        }
        const fs::path restarted = m_root / ("restarted-" + c.table);
        copyFolder(folder, restarted);

        {
            Database db(folder / ordalo::kDatabaseFile);
            EXPECT_EQ(db.integrity(), "ok");
            EXPECT_EQ(db.counts(), before);
            EXPECT_EQ(db.schema(), schemaBefore);
            for (const auto& [table, file] : kCatalogueFiles)
                EXPECT_TRUE(fs::exists(folder / file)) << file;
        }

        ASSERT_TRUE(startProgram(restarted));
        Database db(restarted / ordalo::kDatabaseFile);
        EXPECT_EQ(db.integrity(), "ok");
        EXPECT_EQ(db.value("SELECT count(*) FROM Goods_Info"), "0");
        EXPECT_EQ(db.counts().at("Seller_Chk"), before.at("Seller_Chk"));
    }
}

// The import of a start-up killed at chosen points, each time on the same
// program folder, and the program started again there: whatever the point,
// the start-up shows the catalogue a clean start shows. The files go only
// once the import is kept, so all seven are left, just as the catalogue
// package unpacked them: in the middle of the first file, with the first
// file in its table, halfway through the offers and with every file in.
TEST_F(KilledWork, AStartUpAfterAnImportCutShortShowsTheCatalogueOfACleanStart)
{
    if (!ordalo::ComputerIsOnline())
        GTEST_SKIP() << "the login window signs in only while the computer is online";
    struct Point {
        std::string table;
        long row;
    };
    ordalo::test::StandInSite site(300);
    const fs::path folder = site.programDir();
    const QString package = QString::fromStdString((site.servedDir() / "ordalo.zip").string());
    const std::string clean = startSignedIn(folder);
    ASSERT_NE(clean.find("Goods_Info "), std::string::npos) << clean;
    ASSERT_EQ(clean.find("Goods_Info 0 "), std::string::npos) << clean;

    const Point points[] = {
        {"Ctg_Disp", 1},
        {"imported", 1},
        {"Goods_Info", site.catalogue().offers / 2},
        {"imported", 7},
    };
    for (const Point& p : points) {
        SCOPED_TRACE(p.table + " " + std::to_string(p.row));
        ASSERT_TRUE(killHalfway({"import", QString::fromStdString(folder.string()), QString::fromStdString(p.table),
                                 QString::number(p.row), package}));
        int left = 0;
        for (const std::string_view file : ordalo::kCatalogueFiles)
            left += ordalo::FindFileNoCase(folder, file) ? 1 : 0;
        EXPECT_EQ(left, 7);
        EXPECT_EQ(startSignedIn(folder), clean);
    }
}

// Killed while it writes the compacted copy: the database file is untouched
// and whole; the next start removes the half-written copy, compacts the file
// afresh and runs on it.
TEST_F(KilledWork, ACompactionKilledHalfway)
{
    const fs::path folder = programFolder("compacted", 2000);
    const fs::path database = folder / ordalo::kDatabaseFile;
    const fs::path copy = folder / "NewOrdalo.mdb";
    const auto before = Database(database).counts();
    const std::string bytesBefore = readFile(database);

    ASSERT_TRUE(killHalfway({"compact", QString::fromStdString(folder.string())}));
    ASSERT_TRUE(fs::exists(copy));
    EXPECT_GT(fs::file_size(copy), 0u);
    EXPECT_EQ(readFile(database), bytesBefore);
    const fs::path restarted = m_root / "restarted";
    copyFolder(folder, restarted);
    EXPECT_EQ(Database(database).integrity(), "ok");

    ASSERT_TRUE(startProgram(restarted));
    EXPECT_FALSE(fs::exists(restarted / "NewOrdalo.mdb"));
    Database db(restarted / ordalo::kDatabaseFile);
    EXPECT_EQ(db.integrity(), "ok");
    EXPECT_EQ(db.value("SELECT count(*) FROM Goods_Info"), "0");
    EXPECT_EQ(db.counts().at("Seller_Chk"), before.at("Seller_Chk"));
}

} // namespace
