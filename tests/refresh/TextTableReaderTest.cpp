/*
 * Tests for TextTableReader that write raw bytes into a temporary file and read them back. readAll
 * drives the reader in the order it needs: set the record limit, open, read the column names, call
 * next until it returns false, then read the error. It collects all of that into one Table, so
 * each case compares a single value. The cases cover quoting, line ends, CP949 text read as UTF-8,
 * naming of empty header cells, the record-size limit, reads across chunk ends and schema.ini
 * sections. Input the reader cannot read must end in an error message that holds a line number,
 * not in rows.
 */
#include "foundation/Cp949.h"
#include "refresh/TextTableReader.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace ordalo;
using namespace std::string_literals;
using ordalo::test::TempDir;
using ordalo::test::writeFile;

namespace {

using Row = std::vector<std::optional<std::string>>;
// The value an empty field reads as. Both an unquoted empty field and a quoted "" are expected to
// come back as this nullopt, never as an empty string.
const std::optional<std::string> null;

// The outcome of one complete read. columns is filled even when open fails, so failing cases can
// expect an empty column list.
struct Table {
    bool opened = false;
    std::vector<std::string> columns;
    std::vector<Row> rows;
    std::string error; // of open() or of the row that stopped the reading
};

// The limit is set before open so that it governs the header line too. error is read only after
// next has returned false, so it holds either the open failure or the message of the record that
// stopped the reading. The rows gathered before that are what the error tests count as
// rowsBeforeError.
Table readAll(const std::filesystem::path& file, std::size_t maxRecordBytes = TextTableReader::kDefaultMaxRecordBytes)
{
    Table table;
    TextTableReader reader;
    reader.setMaxRecordBytes(maxRecordBytes);
    table.opened = reader.open(file);
    table.columns = reader.columns();
    Row row;
    // One Row is reused for every call. push_back stores a copy, so the reader may overwrite row
    // on the next call without touching rows already kept.
    while (reader.next(row))
        table.rows.push_back(row);
    table.error = reader.error();
    return table;
}

// Each call gets a fresh temporary folder that holds only t.txt. That file name is what the
// empty-file error message is expected to contain.
Table readText(const std::string& bytes)
{
    TempDir dir;
    writeFile(dir / "t.txt", bytes);
    return readAll(dir / "t.txt");
}

} // namespace

TEST(TextTableReader, ReadsTheCatalogueFormsOfAField)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> columns;
        std::vector<Row> rows;
    };
    // The file must hold CP949 bytes while the expected row holds the UTF-8 text. Converting the
    // same literal gives both sides of the comparison.
    const std::string korean = Utf8ToCp949("타이레놀정 500mg");
    // In the header case, the blank second name trims to nothing and is named from its 1-based
    // position: column 2 becomes F2. Values, unlike names, keep their blanks. In the quoted case,
    // the doubled quotes collapse to one quote each, and the quoted CR LF stays inside the value.
    const Case cases[] = {
        {"CRLF lines", "A,B\r\nx,y\r\n1,2\r\n", {"A", "B"}, {{"x", "y"}, {"1", "2"}}},
        {"LF lines, no final line end", "A,B\nx,y\n1,2", {"A", "B"}, {{"x", "y"}, {"1", "2"}}},
        {"empty fields are no value",
         "A,B,C\r\n,,\r\n\"\",x,\r\n",
         {"A", "B", "C"},
         {{null, null, null}, {null, "x", null}}},
        {"quoted delimiters, quotes and line breaks",
         "A,B\r\n\"a,b\",\"say \"\"hi\"\"\r\nnow\"\r\n",
         {"A", "B"},
         {{"a,b", "say \"hi\"\r\nnow"}}},
        {"a quote inside an unquoted field is a letter", "A\r\nab\"c\r\n", {"A"}, {{"ab\"c"}}},
        {"blanks after a closing quote", "A,B\r\n\"x\" ,y\r\n", {"A", "B"}, {{"x", "y"}}},
        {"CP949 becomes UTF-8", "NM\r\n" + korean + "\r\n", {"NM"}, {{"타이레놀정 500mg"}}},
        {"blank lines are skipped", "A,B\r\n\r\nx,y\n\n\r\n", {"A", "B"}, {{"x", "y"}}},
        {"header names are trimmed; an empty one is Fn", "A , ,C\r\n1,2,3\r\n", {"A", "F2", "C"}, {{"1", "2", "3"}}},
        {"values keep their blanks", "A,B\r\n 1 ,x y\r\n", {"A", "B"}, {{" 1 ", "x y"}}},
        {"header only", "A,B\r\n", {"A", "B"}, {}},
    };
    // c.what labels every failure, so a failing case can be told apart within the loop.
    for (const Case& c : cases) {
        const Table t = readText(c.bytes);
        EXPECT_TRUE(t.opened) << c.what;
        EXPECT_EQ(t.error, "") << c.what;
        EXPECT_EQ(t.columns, c.columns) << c.what;
        EXPECT_EQ(t.rows, c.rows) << c.what;
    }
}

TEST(TextTableReader, HostileFilesEndInAnErrorNeverInACrash)
{
    struct Case {
        const char* what;
        std::string bytes;
        bool opens;
        std::size_t rowsBeforeError;
        std::string error; // a part of the message
    };
    const Case cases[] = {
        {"unterminated quote", "A,B\r\n1,\"open\r\n2,3\r\n", true, 0, "2번째 줄: 닫는 따옴표가 없습니다"},
        {"unterminated quote in the header", "\"A,B\r\n", false, 0, "1번째 줄: 닫는 따옴표"},
        {"row with too few fields", "A,B,C\r\n1,2,3\r\n1,2\r\n", true, 1, "3번째 줄의 항목 수(2)가 열 수(3)"},
        {"row with too many fields", "A,B\r\n1,2,3\r\n", true, 0, "2번째 줄의 항목 수(3)"},
        {"NUL byte", std::string("A,B\r\n1,\0\r\n", 10), true, 0, "2번째 줄: 0 바이트"},
        {"NUL byte in the header", std::string("A\0,B\r\n", 6), false, 0, "1번째 줄: 0 바이트"},
        {"text after a closing quote", "A\r\n\"ab\"c\r\n", true, 0, "2번째 줄: 닫는 따옴표 뒤에"},
        {"empty file", "", false, 0, "t.txt 파일에 머리글 줄이 없습니다"},
        {"only blank lines", "\r\n\n", false, 0, "머리글 줄이 없습니다"},
        {"the same column twice", "Goods_CD,goods_cd\r\n1,2\r\n", false, 0, "goods_cd 열이 두 번"},
        {"the same column twice, far apart", "Goods_CD" + std::string(500000, ',') + "GOODS_CD\r\n", false, 0,
         "GOODS_CD 열이 두 번"},
        {"a name given twice, and made again for an empty one", "F2,\r\n", false, 0, "F2 열이 두 번"},
        {"a line number after quoted line breaks", "A\r\n\"x\ny\"\r\n1,2\r\n", true, 1, "4번째 줄의 항목 수(2)"},
    };
    for (const Case& c : cases) {
        const Table t = readText(c.bytes);
        EXPECT_EQ(t.opened, c.opens) << c.what;
        EXPECT_EQ(t.rows.size(), c.rowsBeforeError) << c.what;
        // Only a fragment of the message is matched, and the whole message is printed when it is
        // missing.
        EXPECT_NE(t.error.find(c.error), std::string::npos) << c.what << ": " << t.error;
    }
}

// A header as wide as the record limit allows reads like any other (each
// name is checked against the earlier ones in one pass, not one by one).
TEST(TextTableReader, AHeaderAsWideAsARecordReads)
{
    // width-1 commas make width empty fields, named F1 to Fwidth. The header line is width-1
    // commas plus CR LF, which is one byte under the default limit, so a header this wide must
    // still be accepted.
    const std::size_t width = TextTableReader::kDefaultMaxRecordBytes - 2; // CR LF
    const Table t = readText(std::string(width - 1, ',') + "\r\n" + std::string(width - 1, ',') + "\r\n");
    EXPECT_TRUE(t.opened) << t.error;
    ASSERT_EQ(t.columns.size(), width);
    // The last name shows that numbering runs to the full width.
    EXPECT_EQ(t.columns.back(), "F" + std::to_string(width));
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_EQ(t.rows[0].size(), width);
}

// A byte that is not valid CP949 becomes U+FFFD. A trailing lead byte must not take the CR or LF
// that follows it as its second byte. The literal is split after \xFF because a hex escape would
// otherwise also take the following x.
TEST(TextTableReader, BytesThatAreNotCp949BecomeReplacementCharacters)
{
    // A lone lead byte before a line end must not swallow the line end.
    const Table t = readText("A,B\r\n\xFF"
                             "x,\xB0\r\n\xB0\xA1,\x81\r\n");
    EXPECT_EQ(t.error, "");
    ASSERT_EQ(t.rows.size(), 2u);
    // EF BF BD is the UTF-8 encoding of U+FFFD.
    EXPECT_EQ(t.rows[0], (Row{"\xEF\xBF\xBDx", "\xEF\xBF\xBD"}));
    EXPECT_EQ(t.rows[1], (Row{"가", "\xEF\xBF\xBD"}));
}

TEST(TextTableReader, RecordsLongerThanTheLimitStopTheReading)
{
    TempDir dir;
    {
        // A 100 MB line: the reader must give up at its limit, not hold it all.
        std::ofstream out(dir / "long.txt", std::ios::binary);
        out << "A\r\n1\r\n";
        // 100 chunks of 1 MiB each give a 100 MiB line. The default limit named in the expected
        // message is 1048576 bytes, so the reader has to give up about a hundredth of the way in.
        const std::string chunk(1 << 20, 'x');
        for (int i = 0; i < 100; ++i)
            out << chunk;
        out << "\r\n";
    }
    Table t = readAll(dir / "long.txt");
    EXPECT_EQ(t.rows, (std::vector<Row>{{"1"}}));
    EXPECT_NE(t.error.find("3번째 줄: 레코드가 1048576바이트보다"), std::string::npos) << t.error;

    // The limit counts the whole record, quoted line breaks included.
    writeFile(dir / "quoted.txt", "A\r\n\"" + std::string(60, '\n') + "\"\r\n");
    // The quoted record is a quote, 60 LF, a quote and CR LF: 64 bytes in all. A limit of 50 stops
    // on it, and a limit of 70 lets it through whole.
    t = readAll(dir / "quoted.txt", 50);
    EXPECT_TRUE(t.rows.empty());
    EXPECT_NE(t.error.find("50바이트보다"), std::string::npos) << t.error;
    t = readAll(dir / "quoted.txt", 70);
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_EQ(t.rows[0][0], std::string(60, '\n'));
}

TEST(TextTableReader, ReadsAcrossItsBufferBoundaries)
{
    // Rows are read in chunks of 64 KiB; a CR LF pair, a doubled quote and a
    // Korean character each split by a chunk's end must read as if whole.
    const std::size_t chunk = 64 * 1024;
    // fillTo pads the file to chunk-1 bytes, so the first appended byte is the last byte of the
    // first chunk. In case one, "A\r\n" plus chunk-4 x's is followed by a CR that ends the chunk,
    // while its LF starts the next one. In case two, the pair of quotes is split across the
    // boundary. In case three, the two bytes of one CP949 character are split.
    const auto fillTo = [&](const std::string& head) { return head + std::string(chunk - 1 - head.size(), 'x'); };
    struct Case {
        std::string bytes;
        std::string value;
    };
    const Case cases[] = {
        {fillTo("A\r\n") + "\r\nz\r\n", std::string(chunk - 4, 'x')},
        {fillTo("A\r\n\"") + "\"\"y\"\r\nz\r\n", std::string(chunk - 5, 'x') + "\"y"},
        {fillTo("A\r\n") + Utf8ToCp949("가") + "\r\nz\r\n", std::string(chunk - 4, 'x') + "가"},
    };
    for (const Case& c : cases) {
        const Table t = readText(c.bytes);
        EXPECT_EQ(t.error, "");
        // The row "z" must follow, which shows that the split line end was recognised as a line
        // end.
        EXPECT_EQ(t.rows, (std::vector<Row>{{c.value}, {"z"}}));
    }
}

TEST(TextTableReader, StreamsManyRows)
{
    std::string bytes = "Goods_CD,Goods_Status\r\n";
    for (int i = 0; i < 100000; ++i)
        bytes += std::to_string(i) + ",01\r\n";
    TempDir dir;
    writeFile(dir / "Goods_Info.txt", bytes);
    TextTableReader reader;
    ASSERT_TRUE(reader.open(dir / "Goods_Info.txt"));
    Row row;
    long count = 0;
    std::string last;
    while (reader.next(row)) {
        ++count;
        // Every row in this file has a first field, so the dereference always finds a value. The
        // last value read checks that rows came in order and that none were dropped.
        last = *row[0];
    }
    EXPECT_EQ(reader.error(), "");
    EXPECT_EQ(count, 100000);
    EXPECT_EQ(last, "99999");
}

TEST(TextTableReader, MissingFilesAndFoldersDoNotOpen)
{
    TempDir dir;
    // A folder whose name looks like a data file must fail open, just as an absent file does.
    std::filesystem::create_directory(dir / "folder.txt");
    for (const char* name : {"missing.txt", "folder.txt"}) {
        TextTableReader reader;
        EXPECT_FALSE(reader.open(dir / name)) << name;
        EXPECT_NE(reader.error().find(std::string(name) + " 파일을 읽을 수 없습니다"), std::string::npos)
            << reader.error();
        Row row;
        // After a failed open, next still returns false, without rows and without a crash.
        EXPECT_FALSE(reader.next(row));
    }
}

TEST(TextTableReader, FollowsTheFilesSectionOfASchemaIni)
{
    struct Case {
        const char* what;
        std::string schemaIni;
        std::string bytes; // of "data.txt"
        std::vector<std::string> columns;
        std::vector<Row> rows;
        std::string error; // a part of the message; empty when the file reads
        // Most cases write schema.ini in lower case. One case writes the name in another letter
        // case, and the reader is expected to find it anyway.
        const char* iniName = "schema.ini";
    };
    // In the letter-delimiter case, the delimiter is A. The byte after \x81 has the same value as
    // ASCII A, but it is the second byte of a double-byte character, so only the later plain A
    // splits the line. Col99999999999 is a number too large to use, and it must give a setting
    // error rather than a column.
    const Case cases[] = {
        {"no section for this file", "[other.txt]\r\nColNameHeader=False\r\n", "A\r\n1\r\n", {"A"}, {{"1"}}, ""},
        {"no header: columns F1..Fn, the first line is a row",
         "[data.txt]\r\nColNameHeader=False\r\n",
         "1,2\r\n3,4\r\n",
         {"F1", "F2"},
         {{"1", "2"}, {"3", "4"}},
         ""},
        {"no header, named columns",
         "[data.txt]\r\nColNameHeader=False\r\nCol1=CTG_CD Text\r\nCol2=\"CTG NM\" Text Width 50\r\n",
         "ETC01,x\r\n",
         {"CTG_CD", "CTG NM"},
         {{"ETC01", "x"}},
         ""},
        {"named columns win over the header line",
         "[data.txt]\r\nColNameHeader=True\r\nCol1=A\r\nCol2=B\r\n",
         "X,Y\r\n1,2\r\n",
         {"A", "B"},
         {{"1", "2"}},
         ""},
        {"tabs", "[data.txt]\r\nFormat=TabDelimited\r\n", "A\tB\r\n1,5\t2\r\n", {"A", "B"}, {{"1,5", "2"}}, ""},
        {"own delimiter", "[data.txt]\nFormat=Delimited(;)\n", "A;B\n1,5;\"2;3\"\n", {"A", "B"}, {{"1,5", "2;3"}}, ""},
        {"section, keys and values in any letter case; comments",
         "; made by hand\r\n[DATA.TXT]\r\ncolnameheader = false\r\nFORMAT=csvdelimited\r\n",
         "1\r\n",
         {"F1"},
         {{"1"}},
         "",
         "Schema.INI"},
        {"a letter delimiter leaves Korean characters whole",
         "[data.txt]\r\nFormat=Delimited(A)\r\nColNameHeader=False\r\n",
         "\x81\x41"
         "A1\r\n",
         {"F1", "F2"},
         {{"갂", "1"}},
         ""},
        {"Korean column names",
         Utf8ToCp949("[data.txt]\r\nColNameHeader=False\r\nCol1=상품명 Text\r\n"),
         "x\r\n",
         {"상품명"},
         {{"x"}},
         ""},
        {"fixed-width files are not read",
         "[data.txt]\r\nFormat=FixedLength\r\n",
         "A\r\n",
         {},
         {},
         "\"FixedLength\" 형식은"},
        {"a quote cannot be the delimiter",
         "[data.txt]\r\nFormat=Delimited(\")\r\n",
         "A\r\n",
         {},
         {},
         "\"Delimited(\")\" 형식은"},
        {"a gap in the column list",
         "[data.txt]\r\nCol1=A\r\nCol3=C\r\n",
         "1,2\r\n",
         {},
         {},
         "schema.ini: Col2 항목이 없습니다"},
        {"a column without a name", "[data.txt]\r\nCol1=\r\n", "1\r\n", {}, {}, "schema.ini: Col1 열 설정"},
        {"a column number out of reach",
         "[data.txt]\r\nCol99999999999=A\r\n",
         "1\r\n",
         {},
         {},
         "Col99999999999 열 설정"},
        {"a header switch that is neither",
         "[data.txt]\r\nColNameHeader=Yes\r\n",
         "A\r\n",
         {},
         {},
         "ColNameHeader 값은"},
        {"a NUL byte in a column name", "[data.txt]\r\nCol1=A\0B\r\n"s, "1\r\n", {}, {}, "schema.ini: 0 바이트"},
        {"a NUL byte where the trim would drop it",
         "[data.txt]\r\nCol1=A\0\r\n"s,
         "1\r\n",
         {},
         {},
         "schema.ini: 0 바이트"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        writeFile(dir / c.iniName, c.schemaIni);
        writeFile(dir / "data.txt", c.bytes);
        const Table t = readAll(dir / "data.txt");
        // open succeeds exactly when no error is expected. When it fails, no columns and no rows
        // are expected.
        EXPECT_EQ(t.opened, c.error.empty()) << c.what;
        EXPECT_EQ(t.columns, c.columns) << c.what;
        EXPECT_EQ(t.rows, c.rows) << c.what;
        if (c.error.empty())
            EXPECT_EQ(t.error, "") << c.what;
        else
            EXPECT_NE(t.error.find(c.error), std::string::npos) << c.what << ": " << t.error;
    }
}

TEST(TextTableReader, AnOversizedSchemaIniIsRefused)
{
    TempDir dir;
    // 2 << 20 is 2 MiB of semicolons after a section line. The file must be refused for its size,
    // and the data file must not open.
    writeFile(dir / "schema.ini", "[data.txt]\r\n" + std::string(2 << 20, ';'));
    writeFile(dir / "data.txt", "A\r\n1\r\n");
    const Table t = readAll(dir / "data.txt");
    EXPECT_FALSE(t.opened);
    EXPECT_NE(t.error.find("schema.ini 파일이 너무 큽니다"), std::string::npos) << t.error;
}
