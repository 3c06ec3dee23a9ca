/*
 * Checks how TADOConnection reads the Data Source from a connection string, and how it opens,
 * closes and serves queries. The first two tests need no database. They parse strings, including
 * values in double or single quotes, and feed the output of QuotedValue() back through the parser.
 * The fixture-based tests show four behaviours: opening never creates or alters a file, a query
 * opens the connection on demand, closing the connection closes its queries, and a destroyed
 * connection detaches from them.
 */
#include "LocalDbTest.h"
#include "platform/db/EDatabaseError.h"

#include <gmock/gmock.h>

using ::testing::HasSubstr;

TEST(ConnectionString, DataSourceIsReadAndTrimmed)
{
    struct Case {
        std::string text;
        std::string dataSource;
    };
    // Keys match in any case, and blanks around keys and values are trimmed. A quoted value may
    // hold semicolons and includes its own quote character by doubling it. A Data Source inside
    // another key's quoted value is not taken, while an = inside the value is kept. A missing or
    // empty value, an unclosed quote, or text after the closing quote all give an empty
    // DataSource.
    const Case cases[] = {
        {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source= /opt/바로 Ordalo/Ordalo.mdb;Persist Security Info=False",
         "/opt/바로 Ordalo/Ordalo.mdb"},
        {"data source=Ordalo.mdb", "Ordalo.mdb"},
        {"Provider=x; DATA SOURCE =  \"/a b/Ordalo.mdb\" ;Mode=Share Deny None", "/a b/Ordalo.mdb"},
        {"Provider=x;Data Source=\"/a;b/\"\"q\"\"/Ordalo.mdb\";Persist Security Info=False", "/a;b/\"q\"/Ordalo.mdb"},
        {"Data Source='/it''s;here/Ordalo.mdb'", "/it's;here/Ordalo.mdb"},
        {"Provider=\"x;Data Source=/wrong\";Data Source=/right=1/Ordalo.mdb", "/right=1/Ordalo.mdb"},
        {"Provider=x;Persist Security Info=False", ""},
        {"", ""},
        {"Data Source=", ""},
        {"Data Source=\"/a;b/Ordalo.mdb", ""},         // a quote left open
        {"Data Source=\"/a\"b/Ordalo.mdb;Mode=x", ""}, // text after the closing quote
    };
    for (const Case& c : cases) {
        TADOConnection connection;
        connection.SetConnectionString(c.text);
        EXPECT_EQ(connection.DataSource(), c.dataSource) << c.text;
        // The text given is kept exactly as it was, even when no DataSource could be read from it.
        EXPECT_EQ(connection.ConnectionString(), c.text);
    }
}

// A path as the program writes it into the connection string reads back as
// the same path, whatever it holds.
TEST(ConnectionString, AQuotedValueReadsBackUnchanged)
{
    const std::string paths[] = {
        "/opt/Ordalo/Ordalo.mdb", "/opt/a;b/Ordalo.mdb",   "/opt/Data Source=x/Ordalo.mdb",
        "/opt/\"q\"/Ordalo.mdb",  "/opt/'q'/Ordalo.mdb",   "\"/opt/Ordalo.mdb\"",
        " /opt/Ordalo.mdb ",      "/opt/x;Data Source=/y",
    };
    for (const std::string& path : paths) {
        TADOConnection connection;
        // The blank after Data Source= is trimmed away before the quoted value is read.
        connection.SetConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source= "
                                       + TADOConnection::QuotedValue(path) + ";Persist Security Info=False");
        EXPECT_EQ(connection.DataSource(), path) << connection.ConnectionString();
    }
    // An inner space and non-ASCII letters are not enough to make QuotedValue add quotes; the path
    // comes back as it is.
    EXPECT_EQ(TADOConnection::QuotedValue("/opt/바로 Ordalo/Ordalo.mdb"), "/opt/바로 Ordalo/Ordalo.mdb");
}

class ConnectionTest : public LocalDbTest {};

TEST_F(ConnectionTest, NeverMakesADatabaseFile)
{
    struct Case {
        const char* name;
        std::string contents; // empty: no file at all
    };
    const Case cases[] = {
        {"missing file", ""},
        {"not a database", "this is no database, just text that is long enough to fill a header page"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto other = dir / "Other.mdb";
        // Removing the file first gives each case only its own contents; the missing-file case
        // relies on no file being there.
        std::filesystem::remove(other);
        if (!c.contents.empty())
            ordalo::test::writeFile(other, c.contents);
        TADOConnection bad;
        bad.SetConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source= " + other.string());
        // Open must fail rather than create an empty database, as a plain sqlite3_open would for a
        // missing file. It must also leave the file's bytes as they were.
        EXPECT_THROW(bad.Open(), EDatabaseError);
        EXPECT_FALSE(bad.Connected());
        EXPECT_EQ(ordalo::test::readFile(other), c.contents);
        EXPECT_EQ(std::filesystem::exists(other), !c.contents.empty());
    }
    // A connection with no connection string at all also fails to open.
    TADOConnection none;
    EXPECT_THROW(none.Open(), EDatabaseError);
}

TEST_F(ConnectionTest, AQueryOpensTheConnectionOnDemand)
{
    // The fixture's connection is not opened until something needs it.
    EXPECT_FALSE(connection.Connected());
    EXPECT_EQ(connection.Handle(), nullptr);
    TADOQuery query;
    open(query, "SELECT count(*) AS n FROM Cart");
    EXPECT_TRUE(connection.Connected());
    EXPECT_NE(connection.Handle(), nullptr);
    EXPECT_EQ(query.FieldByName("n").AsInteger(), 0);
    // The connection string cannot be changed while the connection is open.
    EXPECT_THROW(connection.SetConnectionString("Data Source=x"), EDatabaseError);
}

TEST_F(ConnectionTest, ClosingTheConnectionClosesItsQueries)
{
    TADOQuery query;
    // The recorder sees the query's data events, so its last event shows that the close reached
    // the query through the connection.
    ChangeRecorder recorder(query);
    open(query, "SELECT * FROM Cart");
    connection.Close();
    EXPECT_FALSE(connection.Connected());
    EXPECT_FALSE(query.Active());
    ASSERT_FALSE(recorder.changes.empty());
    EXPECT_EQ(recorder.changes.back().Event, TDataEvent::Closed);
    // The file can be replaced while closed, and the next statement opens it again.
    ordalo::test::makeLocalDatabase(file);
    // Open on the query first reconnects the closed connection.
    query.Open();
    EXPECT_TRUE(connection.Connected());
}

TEST_F(ConnectionTest, QueriesOutliveTheirConnection)
{
    TADOQuery query;
    {
        TADOConnection shortLived;
        // Only a Data Source is given; no Provider is needed to open.
        shortLived.SetConnectionString("Data Source=" + file.string());
        query.SetConnection(&shortLived);
        query.SQL.Add("SELECT 1 AS one");
        query.Open();
    }
    // When shortLived is destroyed at the closing brace, the query is closed and its connection
    // pointer is cleared. A later Open therefore throws instead of reaching a destroyed
    // connection.
    EXPECT_FALSE(query.Active());
    EXPECT_EQ(query.Connection(), nullptr);
    EXPECT_THROW(query.Open(), EDatabaseError);
}
