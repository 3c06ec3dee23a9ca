#include "refresh/VersionList.h"

#include <gtest/gtest.h>

#include <vector>

using ordalo::ReadVersionList;
using ordalo::VersionEntry;

namespace ordalo {

void PrintTo(const VersionEntry& e, std::ostream* os)
{
    *os << "{\"" << e.name << "\", " << e.version << ", \"" << e.deleteName << "\"}";
}

} // namespace ordalo

namespace {

TEST(VersionList, ParsesEachLineAsTheListDefinesIt)
{
    struct Case {
        const char* line;
        VersionEntry entry;
    };
    const std::vector<Case> cases = {
        {"a.txt,3", {"a.txt", 3, ""}},
        {" b.zip ,2,old.dll", {"b.zip", 2, "old.dll"}},
        {"b2.zip,2, old.dll", {"b2.zip", 2, " old.dll"}},
        {"c.zip,1,old.dll,more ", {"c.zip", 1, "old.dll,more "}},
        {"\tname\x01,4", {"name", 4, ""}},
        {"a.txt, 3 ", {"a.txt", 3, ""}},
        {"a.txt,", {"a.txt", 0, ""}},
        {"a.txt,abc", {"a.txt", 0, ""}},
        {"a.txt,+3", {"a.txt", 0, ""}},
        {"a.txt,0x10", {"a.txt", 0, ""}},
        {"a.txt,1.5", {"a.txt", 0, ""}},
        {"a.txt,3 4", {"a.txt", 0, ""}},
        {"a.txt,-2", {"a.txt", -2, ""}},
        {"a.txt,007", {"a.txt", 7, ""}},
        {"a.txt,2147483647", {"a.txt", 2147483647, ""}},
        {"a.txt,2147483648", {"a.txt", 0, ""}},
        {"a.txt,99999999999999999999", {"a.txt", 0, ""}},
        {"a.txt,,old.dll", {"a.txt", 0, "old.dll"}},
        {"7", {"", 7, ""}},
        {"", {"", 0, ""}},
        {",5", {"", 5, ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ordalo::ParseVersionLine(c.line), c.entry) << '"' << c.line << '"';
}

// Whole lists, hostile ones included: what is kept, in order. A line with a
// name that could leave the program folder is dropped, the lines after it
// are still read.
TEST(VersionList, ReadsWholeListsAndDropsLinesWithUnsafeNames)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<VersionEntry> entries;
    };
    const std::vector<Case> cases = {
        {"empty file", "", {}},
        {"header only", "Ordalo version list", {}},
        {"header only with line end", "Ordalo version list\r\n", {}},
        {"the header is skipped whatever it holds", "a.txt,9\r\nb.txt,1\r\n", {{"b.txt", 1, ""}}},
        {"CRLF line ends", "h\r\na.txt,3\r\n b.zip ,2,old.dll\r\n", {{"a.txt", 3, ""}, {"b.zip", 2, "old.dll"}}},
        {"LF line ends, no final line end", "h\na.txt,3\nc.ZIP,1", {{"a.txt", 3, ""}, {"c.ZIP", 1, ""}}},
        {"a CR inside a line is not a line end", "h\r\na.txt,3\rb.txt,4\r\n", {{"a.txt", 0, "4"}}},
        {"empty lines", "h\r\n\r\n\r\na.txt,3\r\n\n", {{"a.txt", 3, ""}}},
        {"line without a comma", "h\r\n7\r\na.txt,3\r\n", {{"a.txt", 3, ""}}},
        {"CP949 name kept as its bytes", "h\r\n\xC7\xD1\xB1\xDB.txt,2\r\n", {{"\xC7\xD1\xB1\xDB.txt", 2, ""}}},
        {"bytes that are not CP949", "h\r\n\xFF\xFE.txt,2\r\n", {{"\xFF\xFE.txt", 2, ""}}},
        {"parent folder", "h\r\n../evil.txt,1\r\na.txt,3\r\n", {{"a.txt", 3, ""}}},
        {"parent folder, backslash", "h\r\n..\\evil.txt,1\r\na.txt,3\r\n", {{"a.txt", 3, ""}}},
        {"subfolder", "h\r\nsub/x.txt,1\r\na.txt,3\r\n", {{"a.txt", 3, ""}}},
        {"absolute path", "h\r\n/etc/passwd,1\r\na.txt,3\r\n", {{"a.txt", 3, ""}}},
        {"drive prefix", "h\r\nC:evil.exe,1\r\na.txt,3\r\n", {{"a.txt", 3, ""}}},
        {"dot names", "h\r\n..,1\r\n.,1\r\na.txt,3\r\n", {{"a.txt", 3, ""}}},
        {"control byte inside the name",
         "h\r\na\x01"
         "b.txt,1\r\na.txt,3\r\n",
         {{"a.txt", 3, ""}}},
        {"NUL inside the name", std::string("h\r\na\0b.txt,1\r\na.txt,3\r\n", 23), {{"a.txt", 3, ""}}},
        {"unsafe file to delete",
         "h\r\nb.zip,2,../Ordalo.mdb\r\nc.zip,2,/etc/x\r\nd.zip,2,sub\\x\r\na.txt,3\r\n",
         {{"a.txt", 3, ""}}},
        {"file to delete with a control byte", "h\r\nb.zip,2,old\x7f.dll\r\na.txt,3\r\n", {{"a.txt", 3, ""}}},
        {"file to delete of blanks only is a name", "h\r\nb.zip,2, \r\n", {{"b.zip", 2, " "}}},
        {"very long line", "h\r\n" + std::string(100000, 'n') + ",1\r\n", {{std::string(100000, 'n'), 1, ""}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadVersionList(c.bytes), c.entries) << c.what;
}

TEST(VersionList, RecordedVersionsAreBase64OfTheNameAndOfTheDecimalText)
{
    EXPECT_EQ(ordalo::RecordedVersionName({"a.txt", 3, ""}), "YS50eHQ=");
    EXPECT_EQ(ordalo::RecordedVersionName({"\xC7\xD1.txt", 3, ""}), "x9EudHh0");
    EXPECT_EQ(ordalo::RecordedVersionValue(3), "Mw==");
    EXPECT_EQ(ordalo::RecordedVersionValue(-12), "LTEy");

    struct Case {
        const char* value;
        std::int32_t version;
    };
    const std::vector<Case> cases = {
        {"Mw==", 3}, {"MTA=", 10}, {"LTEy", -12},           {"", 0},
        {"Mw", 0},   {"!!!!", 0},  {"YWJj", 0} /* "abc" */, {"OTk5OTk5OTk5OTk5", 0} /* too large */,
    };
    for (const Case& c : cases)
        EXPECT_EQ(ordalo::RecordedVersion(c.value), c.version) << c.value;
}

} // namespace
