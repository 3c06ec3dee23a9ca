// The unzip component's own reader of an archive's central directory, on
// archive files built byte by byte so that every field can be bent.

#include "foundation/zip/Zip.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

// The case tables name only the fields that matter to each case.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

using ordalo::test::readFile;
using ordalo::test::TempDir;
using ordalo::test::writeFile;
namespace fs = std::filesystem;

namespace {

// ZIP fields are little-endian, so the low byte goes first: 0x0102 becomes 02 01. put32 writes its
// low half first in the same way.
void put16(std::string& out, unsigned v)
{
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

void put32(std::string& out, std::uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// Labels in the tests below read `host` 0 as MS-DOS, 3 as Unix, 6 as OS/2 and 11 as NTFS. The
// tests use flag 0x0001 to mark an entry encrypted and 0x800 as the UTF-8 flag.
struct RawEntry {
    std::string name;
    unsigned flags = 0;
    unsigned host = 3;
    unsigned version = 20;
    std::string extra;
    std::string comment;
};

// An archive of empty stored entries, with every field of the end record at
// hand. The stored directory offset ignores `prefix`, as a self-extracting
// stub in front of an archive leaves it.
struct RawArchive {
    std::vector<RawEntry> entries;
    std::string prefix;
    std::string comment;
    unsigned disk = 0;
    unsigned directoryDisk = 0;
    // A value of -1 for either override, and 0 for the delta, means the field is computed from the
    // real contents.
    int totalOverride = -1;
    std::int64_t directorySizeDelta = 0;
    int commentLengthOverride = -1;

    // Lays out the local headers, then the central directory, then the end record, then the
    // archive comment. Each local header takes 30 bytes plus its name, and each central header 46
    // bytes plus name, extra and comment. Entries are empty and stored, so no data follows a local
    // header.
    std::string bytes() const
    {
        std::string locals;
        std::string central;
        for (const RawEntry& e : entries) {
            const auto offset = static_cast<std::uint32_t>(locals.size());
            locals += "PK\x03\x04";
            put16(locals, 20);
            put16(locals, e.flags);
            for (int i = 0; i < 5; ++i) // method, time, date, CRC (4), sizes (8): zero
                put16(locals, 0);
            put32(locals, 0);
            put32(locals, 0);
            put16(locals, static_cast<unsigned>(e.name.size()));
            put16(locals, 0);
            locals += e.name;

            central += "PK\x01\x02";
            // The two-byte made-by field is written as the spec version in its low byte and the
            // host in its high byte.
            central += static_cast<char>(e.version);
            central += static_cast<char>(e.host);
            put16(central, 20);
            put16(central, e.flags);
            for (int i = 0; i < 3; ++i) // method, time, date
                put16(central, 0);
            for (int i = 0; i < 3; ++i) // CRC, sizes
                put32(central, 0);
            put16(central, static_cast<unsigned>(e.name.size()));
            put16(central, static_cast<unsigned>(e.extra.size()));
            put16(central, static_cast<unsigned>(e.comment.size()));
            put16(central, 0);
            put16(central, 0);
            put32(central, 0);
            put32(central, offset);
            central += e.name + e.extra + e.comment;
        }
        std::string end = "PK\x05\x06";
        put16(end, disk);
        put16(end, directoryDisk);
        const unsigned total =
            totalOverride >= 0 ? static_cast<unsigned>(totalOverride) : static_cast<unsigned>(entries.size());
        put16(end, total);
        put16(end, total);
        // The size is taken from the bytes built, plus the delta. A large delta claims a directory
        // longer than what precedes the end record, which puts its computed start before the file
        // begins.
        put32(end, static_cast<std::uint32_t>(static_cast<std::int64_t>(central.size()) + directorySizeDelta));
        // The directory offset is measured from the start of the local headers, without the
        // prefix.
        put32(end, static_cast<std::uint32_t>(locals.size()));
        put16(end,
              commentLengthOverride >= 0 ? static_cast<unsigned>(commentLengthOverride)
                                         : static_cast<unsigned>(comment.size()));
        return prefix + locals + central + end + comment;
    }
};

// The CP949 bytes of "한글.txt".
const std::string kCp949Name = "\xC7\xD1\xB1\xDB.txt";

class ZipDirectoryTest : public ::testing::Test {
protected:
    ZipDirectoryTest()
    {
        // Counts content-change events, so a test can check one per successful naming and none for
        // a failed one.
        zip.OnContentsChanged = [this](TZip&) { ++changes; };
    }

    // Every call rewrites the same a.zip, replacing the previous case's archive.
    std::string archive(const std::string& bytes)
    {
        const fs::path file = dir / "a.zip";
        writeFile(file, bytes);
        return file.string();
    }

    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const TFileInfo& info : zip.FileList)
            out.push_back(info.FileName);
        return out;
    }

    TempDir dir;
    TZip zip;
    int changes = 0;
};

TEST_F(ZipDirectoryTest, AMissingArchiveIsCreatedEmpty)
{
    const std::string path = (dir / "new.zip").string();
    zip.SetZipFileName(path);
    // A missing archive is created as a bare 22-byte end record: the signature followed by 18 zero
    // bytes.
    EXPECT_EQ(readFile(path), std::string("PK\x05\x06", 4) + std::string(18, '\0'));
    EXPECT_EQ(zip.GetCount(), 0);
    EXPECT_EQ(zip.EOCH.EndPos, 0);
    EXPECT_EQ(changes, 1);
}

TEST_F(ZipDirectoryTest, ReadsTheDirectoryOfWellFormedArchives)
{
    // Placed inside the comment of a one-entry archive, this record is the one nearest the end and
    // is found first, so the archive reads as empty.
    std::string decoy = "PK\x05\x06";
    decoy += std::string(18, '\0'); // an end record of an empty archive
    struct Case {
        const char* label;
        RawArchive archive;
        std::vector<std::string> names;
        bool oemNames;
        std::string comment;
    } cases[] = {
        {"folders", {{{"a.txt"}, {"dir/sub/b.txt"}}}, {"a.txt", "dir\\sub\\b.txt"}, false, ""},
        {"CP949 name from MS-DOS", {{{kCp949Name, 0, 0}}}, {"한글.txt"}, true, ""},
        {"CP949 name from Unix", {{{kCp949Name, 0, 3}}}, {"한글.txt"}, false, ""},
        {"OS/2", {{{"a", 0, 6}}}, {"a"}, true, ""},
        {"NTFS with version 50", {{{"a", 0, 11, 50}}}, {"a"}, true, ""},
        {"NTFS with another version", {{{"a", 0, 11, 20}}}, {"a"}, false, ""},
        {"only the first entry decides", {{{"a", 0, 3}, {"b", 0, 0}}}, {"a", "b"}, false, ""},
        {"UTF-8 flag", {{{"\xEC\x95\xBD.txt", 0x800}}}, {"약.txt"}, false, ""},
        {"UTF-8 flag on CP949 bytes", {{{kCp949Name, 0x800}}}, {"한글.txt"}, false, ""},
        {"100-byte comment", {{{"a"}}, "", std::string(100, 'c')}, {"a"}, false, std::string(100, 'c')},
        {"CP949 comment", {{{"a"}}, "", "\xBE\xE0"}, {"a"}, false, "약"},
        {"data in front", {{{"a"}, {"b"}}, std::string(5000, 'S')}, {"a", "b"}, false, ""},
        {"comment length past the end", {{{"a"}}, "", "", 0, 0, -1, 0, 40}, {"a"}, false, ""},
        {"disk numbers of 1000", {{{"a"}}, "", "", 1000, 1000}, {"a"}, false, ""},
        {"the end record nearest the end wins", {{{"a"}}, "", decoy + "tail!"}, {}, false, ""},
    };
    // OemNames follows the first entry's host: MS-DOS, OS/2, and NTFS with version 50 set it,
    // while Unix and NTFS with another version clear it. CP949 names are converted to UTF-8 either
    // way, even under the UTF-8 flag, and '/' becomes '\\'. A claimed comment length of 40 with no
    // comment bytes still loads, and disk numbers up to 1000 are accepted.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        zip.SetZipFileName(archive(c.archive.bytes()));
        EXPECT_EQ(names(), c.names);
        EXPECT_EQ(zip.OemNames, c.oemNames);
        EXPECT_EQ(zip.EOCH.ZipComment, c.comment);
    }
    // Every case loaded, and each raised exactly one change event.
    EXPECT_EQ(changes, static_cast<int>(std::size(cases)));
}

TEST_F(ZipDirectoryTest, EntryDetailsAreKeptAsRead)
{
    // Flag 0x0001 reads as Encrypted, the extra field is kept byte for byte, and the entry comment
    // is converted from CP949.
    RawArchive raw{{{"x.txt", 0x0001, 3, 20, "EXTRA", "\xBE\xE0 note"}}};
    zip.SetZipFileName(archive(raw.bytes()));
    const TFileInfo info = zip.GetFileInfo(0);
    EXPECT_TRUE(info.Encrypted);
    EXPECT_EQ(info.ExtraField, "EXTRA");
    EXPECT_EQ(info.FileComment, "약 note");
    // CentralHeader keeps the raw 46 bytes. Byte 0 is the 'P' of the signature, and byte 28 is the
    // low byte of the name length, 5 for "x.txt"; in EndRecord, byte 10 is the low byte of the
    // entry total.
    EXPECT_EQ(info.CentralHeader[0], 0x50);
    EXPECT_EQ(info.CentralHeader[28], 5); // name length
    EXPECT_EQ(zip.EOCH.EndRecord[10], 1); // entries in total
}

TEST_F(ZipDirectoryTest, HostileArchivesRaiseTheComponentsErrors)
{
    // Errors that start with a newline follow the quoted archive path; the header error stands on
    // its own.
    const std::string notValid = "\nis not a valid Zip file.";
    const std::string badHeader = "Error reading CentralFileHeader.";
    RawArchive good{{{"a.txt"}, {"b.txt"}}};
    const std::string goodBytes = good.bytes();
    std::string badSignature = goodBytes;
    // Breaks only the first central header's signature by replacing its 'P'.
    badSignature[badSignature.find("PK\x01\x02")] = 'X';
    std::string longName = goodBytes;
    longName[longName.find("PK\x01\x02") + 28] = '\xFF';  // first name 255 bytes: runs over the end record
    longName[longName.rfind("PK\x01\x02") + 29] = '\xFF'; // second: 65280 more, past the end of the file

    struct Case {
        const char* label;
        std::string bytes;
        std::string error; // appended to the quoted path when it starts with "\n"
    } cases[] = {
        {"empty file", "", notValid},
        {"21 bytes", std::string("PK\x05\x06", 4) + std::string(17, '\0'), notValid},
        {"no end record", std::string(300, 'x'), notValid},
        {"end record beyond the searched tail", RawArchive{{{"a"}}, "", std::string(65520, 'c')}.bytes(), notValid},
        {"disk number above 1000", RawArchive{{{"a"}}, "", "", 1001}.bytes(), notValid},
        {"directory disk above 1000", RawArchive{{{"a"}}, "", "", 0, 1001}.bytes(), notValid},
        {"truncated directory", goodBytes.substr(goodBytes.find("PK\x01\x02") + 60), badHeader},
        {"bad header signature", badSignature, badHeader},
        {"directory before the start of the file", RawArchive{{{"a"}}, "", "", 0, 0, -1, 100000}.bytes(), badHeader},
        {"huge entry count", RawArchive{{{"a"}}, "", "", 0, 0, 65535}.bytes(), badHeader},
        {"name lengths past the end", longName, badHeader},
    };
    // Among the cases below, 21 bytes is one short of an end record, and a 65520-byte comment puts
    // the end record outside the searched tail. The truncated file starts 60 bytes into the first
    // central header, so the stored offsets no longer match. An entry count of 65535 claims more
    // headers than exist.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        changes = 0;
        // A good archive is loaded first so the test can see a failure empty the list; the change
        // count is then reset so only the failing call counts.
        zip.SetZipFileName(archive(RawArchive{{{"old"}}}.bytes()));
        changes = 0;
        const std::string path = archive(c.bytes);
        const std::string expected = c.error[0] == '\n' ? "\"" + path + "\"" + c.error : c.error;
        try {
            zip.SetZipFileName(path);
            ADD_FAILURE() << "no error";
        } catch (const ZipException& e) {
            EXPECT_EQ(e.what(), expected);
        }
        // After a failure the list is empty, but the component still holds the failing path, and
        // no change event fired.
        EXPECT_EQ(zip.GetCount(), 0);
        EXPECT_EQ(zip.ZipFileName(), path);
        EXPECT_EQ(changes, 0);
    }
}

TEST_F(ZipDirectoryTest, AnArchiveThatCannotBeCreatedIsReported)
{
    // Creation fails for a path inside a missing folder and for a path that is itself a folder;
    // the message puts the quoted path on its own line.
    for (const fs::path& path : {dir / "missing" / "x.zip", dir.path()}) {
        SCOPED_TRACE(path.string());
        try {
            zip.SetZipFileName(path.string());
            ADD_FAILURE() << "no error";
        } catch (const ZipException& e) {
            EXPECT_EQ(e.what(), "Unable to create \n\"" + path.string() + "\"");
        }
        EXPECT_EQ(changes, 0);
    }
}

TEST_F(ZipDirectoryTest, IndexOutsideTheDirectoryIsARangeError)
{
    zip.SetZipFileName(archive(RawArchive{{{"a"}, {"b"}}}.bytes()));
    EXPECT_EQ(zip.GetFileInfo(1).FileName, "b");
    // A two-entry list accepts indices 0 and 1 only; -1 and 2 both throw the same range error.
    for (int index : {-1, 2}) {
        try {
            zip.GetFileInfo(index);
            ADD_FAILURE() << index;
        } catch (const ZipException& e) {
            EXPECT_STREQ(e.what(), "Index range error");
        }
    }
}

TEST_F(ZipDirectoryTest, NamingAnArchiveResetsThePreviousOne)
{
    // Host 0 on the only entry sets OemNames, so its reset can be seen below.
    zip.SetZipFileName(archive(RawArchive{{{"a", 0, 0}}, "", "note"}.bytes()));
    zip.Password = "secret";
    ASSERT_TRUE(zip.OemNames);

    // An empty name clears the list, password, OEM flag and comment, and sets EndPos to -1, while
    // EndRecord keeps the end signature's first and last bytes. No file is created: only a.zip
    // remains in the folder. The empty naming still raises a change event, making two.
    zip.SetZipFileName("");
    EXPECT_EQ(zip.GetCount(), 0);
    EXPECT_TRUE(zip.Password.empty());
    EXPECT_FALSE(zip.OemNames);
    EXPECT_TRUE(zip.EOCH.ZipComment.empty());
    EXPECT_EQ(zip.EOCH.EndPos, -1);
    EXPECT_EQ(zip.EOCH.EndRecord[0], 0x50);
    EXPECT_EQ(zip.EOCH.EndRecord[3], 0x06);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

} // namespace
