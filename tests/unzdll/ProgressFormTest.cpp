// The real progress window during an extraction through the real library.

#include "ZipMaker.h"
#include "foundation/MD_Const.h"
#include "foundation/ScreenHooks.h"
#include "foundation/zip/Zip.h"
#include "foundation/zip/ZipDlls.h"
#include "foundation/zip/ZipScreen.h"
#include "gui/screen/ProgressForm.h"
#include "refresh/UnzipFile.h"
#include "support/TempDir.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

using ordalo::test::MakeZip;
using ordalo::test::TempDir;
namespace fs = std::filesystem;

namespace {

class ProgressFormTest : public ::testing::Test {
protected:
    // Each test extracts the same three-entry archive, 70000 + 1 + 1 = 70002 bytes in all, through
    // UnzipFile with the real form plugged in.
    void SetUp() override
    {
        // UnzipFile changes the current folder; TearDown puts this one back.
        m_cwd = fs::current_path();
        ProgramDir = ORDALO_PROGRAM_DIR;
        // The hook makes TZip open a real TProgressForm as its progress window.
        ordalo::zipScreenHooks().openZipProgress = [](TZip& owner) -> std::unique_ptr<ordalo::TZipProgressWindow> {
            return std::make_unique<TProgressForm>(owner, nullptr);
        };
        // Events are pumped on each library report so the form can show and a cancel click is
        // handled mid-extraction.
        ordalo::screenHooks().processMessages = [] { QCoreApplication::processEvents(); };
        fs::create_directory(dir / "out");
        MakeZip(dir / "pack.zip", {{"one.txt", std::string(70000, '1')}, {"two.txt", "2"}, {"three.txt", "3"}});
    }
    void TearDown() override
    {
        // The hooks go back to empty so no later test calls into this fixture's lambdas.
        ordalo::screenHooks() = {};
        ordalo::zipScreenHooks() = {};
        FreeZipDlls();
        fs::current_path(m_cwd);
    }

    // Null when no form is open or it is not a TProgressForm.
    static TProgressForm* form(TZip& zip) { return dynamic_cast<TProgressForm*>(zip.ProgressForm); }

    TempDir dir;
    TZip zip;

private:
    fs::path m_cwd;
};

TEST_F(ProgressFormTest, ShowsTheArchiveAndTheBytesDone)
{
    bool checked = false;
    int finalPosition = -1;
    // Read at batch end, while the form still exists; after UnzipFile it is gone.
    zip.OnZEDEndBatchEvent = [&](TZip& z, std::int32_t, std::int32_t, std::int32_t) {
        finalPosition = form(z)->findChild<QProgressBar*>("pbProgress")->value();
    };
    zip.OnZEDProgressEvent = [&](TZip& z, const std::string&, std::int32_t, std::int32_t) {
        TProgressForm* f = form(z);
        ASSERT_NE(f, nullptr);
        // Only the first progress report is checked.
        if (checked)
            return;
        checked = true;
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(f->windowTitle(), QString::fromStdString("자료 압축/해제(" + (dir / "pack.zip").string() + ")"));
        EXPECT_TRUE(f->windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(f->size(), QSize(500, 100));
        EXPECT_EQ(f->findChild<QLabel*>("lblText")->text(), QString("압축 해제 중..."));
        EXPECT_EQ(f->findChild<QProgressBar*>("pbProgress")->maximum(), 65535);
        QPushButton* cancel = f->findChild<QPushButton*>("btnCancel");
        EXPECT_EQ(cancel->text(), QString("취 소"));
        EXPECT_EQ(cancel->geometry(), QRect(194, 60, 111, 27));
        EXPECT_TRUE(cancel->isDefault());
    };
    EXPECT_EQ(UnzipFile(zip, (dir / "pack.zip").string(), (dir / "out").string(), true), 3);
    EXPECT_TRUE(checked);
    // The bar scales bytes done by 65535 / 70002 in float; the expected value repeats that
    // arithmetic so its rounding matches.
    EXPECT_EQ(finalPosition, static_cast<int>(70002.0 * (65535.0f / 70002.0f)));
    EXPECT_EQ(zip.ProgressForm, nullptr);
}

TEST_F(ProgressFormTest, TheCancelButtonStopsTheExtraction)
{
    // Cancel is clicked as the second file begins, so only one.txt is finished.
    zip.OnZEDBeginFileEvent = [&](TZip& z, const std::string& name, std::int32_t, std::int32_t, std::int32_t) {
        if (name != "two.txt")
            return;
        TProgressForm* f = form(z);
        ASSERT_NE(f, nullptr);
        QTest::mouseClick(f->findChild<QPushButton*>("btnCancel"), Qt::LeftButton);
        EXPECT_FALSE(f->isVisible());
    };
    int callsAfterCancel = 0;
    zip.OnZEDEndBatchEvent = [&](TZip&, std::int32_t, std::int32_t, std::int32_t) { ++callsAfterCancel; };
    // The result is 1 because one.txt alone was extracted.
    EXPECT_EQ(UnzipFile(zip, (dir / "pack.zip").string(), (dir / "out").string(), false), 1);
    EXPECT_TRUE(zip.Cancel);
    // A cancelled batch reports no end.
    EXPECT_EQ(callsAfterCancel, 0);
    EXPECT_TRUE(fs::exists(dir / "out" / "one.txt"));
    // two.txt, begun when the click came, leaves no file.
    EXPECT_FALSE(fs::exists(dir / "out" / "two.txt"));
    EXPECT_FALSE(fs::exists(dir / "out" / "three.txt"));
}

} // namespace
