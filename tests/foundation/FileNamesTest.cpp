/*
 * Checks file lookup that ignores letter case and the test for a bare file name. Lookups return
 * the name as it is stored on disk. When no file matches, FileInFolder falls back to the name as
 * given.
 */
#include "foundation/FileNames.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

using namespace ordalo;

TEST(FileNames, FoundWhateverTheLetterCase)
{
    test::TempDir dir;
    test::writeFile(dir / "UnzDll.dll", "x");
    EXPECT_EQ(FindFileNoCase(dir.path(), "unZDll.dll"), dir / "UnzDll.dll");
    EXPECT_EQ(FindFileNoCase(dir.path(), "UnzDll.dll"), dir / "UnzDll.dll");
    EXPECT_FALSE(FindFileNoCase(dir.path(), "missing.dll").has_value());
    // No New.txt exists, so the path is built from the name as given; UNZDLL.DLL finds the stored
    // UnzDll.dll.
    EXPECT_EQ(FileInFolder(dir.path(), "New.txt"), dir / "New.txt");
    EXPECT_EQ(FileInFolder(dir.path(), "UNZDLL.DLL"), dir / "UnzDll.dll");

    for (const std::string ok : {"a.txt", "Ordalo_pro.zip", " b.zip", "상품.txt"})
        EXPECT_TRUE(IsBareFileName(ok)) << ok;
    // Rejected: empty, dot names, either kind of slash, a drive prefix, and a line break.
    for (const std::string bad : {"", ".", "..", "../x", "..\\evil.txt", "/abs.txt", "C:x", "a\nb", "a/b"})
        EXPECT_FALSE(IsBareFileName(bad)) << bad;
}
