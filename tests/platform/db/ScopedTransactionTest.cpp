/*
 * Checks ordalo::ScopedTransaction against a local database file: work done inside one is kept
 * only when commit() is called, and leaving its scope in any other way, by return or by exception,
 * rolls that work back. The fixture opens the shared connection before each test. insert() writes
 * Cart's USER_CART_SEQ and lines() reads it back, so each case is judged by the sequence numbers
 * left behind. The cases also cover nested transactions, a transaction the caller began itself, a
 * second connection to the same file and a closed connection.
 */
#include "LocalDbTest.h"
#include "platform/db/EDatabaseError.h"
#include "platform/db/ScopedTransaction.h"

#include <sqlite3.h>

#include <functional>
#include <stdexcept>

namespace {

class ScopedTransactionTest : public LocalDbTest {
protected:
    // The connection is opened here so each ScopedTransaction starts on an open connection;
    // OnAClosedConnectionIsNoTransaction closes it again before its check.
    void SetUp() override
    {
        LocalDbTest::SetUp();
        connection.Open();
    }

    // The sequence number is an int turned into digits, so the statement text needs no quoting.
    void insert(int seq) { exec("Insert Into Cart (USER_CART_SEQ) Values (" + std::to_string(seq) + ")"); }

    // Joins the numbers left in Cart in ascending order with commas: rows 2 and 1 give "1,2". An
    // empty table gives an empty string, which is what the rolled-back cases expect.
    std::string lines()
    {
        std::string joined;
        for (const std::string& seq : column("Select USER_CART_SEQ From Cart Order By USER_CART_SEQ", "USER_CART_SEQ"))
            joined += (joined.empty() ? "" : ",") + seq;
        return joined;
    }
};

TEST_F(ScopedTransactionTest, KeepsWhatIsCommittedAndRollsBackTheRest)
{
    struct Case {
        const char* name;
        std::function<void()> work;
        std::string kept;
    };
    // Each case runs its work against an emptied Cart and names the numbers that must remain, in
    // the form lines() produces.
    const std::vector<Case> cases = {
        {"committed",
         [this] {
             ordalo::ScopedTransaction transaction(connection);
             insert(1);
             insert(2);
             EXPECT_TRUE(transaction.commit());
             EXPECT_FALSE(transaction.commit()) << "a second commit does nothing";
         },
         "1,2"},
        {"gone without a commit",
         [this] {
             ordalo::ScopedTransaction transaction(connection);
             insert(1);
         },
         ""},
        {"left by an exception",
         [this] {
             try {
                 ordalo::ScopedTransaction transaction(connection);
                 insert(1);
                 // The throw runs the transaction's destructor before the catch is reached, so the
                 // rollback happens with no commit call at all.
                 throw std::runtime_error("the reply could not be read");
             } catch (const std::runtime_error&) {
             }
         },
         ""},
        {"a failed statement leaves the others standing",
         [this] {
             ordalo::ScopedTransaction transaction(connection);
             insert(1);
             // The failing statement throws but leaves the transaction open, so row 1 before it
             // and row 2 after it are both committed.
             EXPECT_THROW(exec("Insert Into NoSuchTable Values (1)"), EDatabaseError);
             insert(2);
             EXPECT_TRUE(transaction.commit());
         },
         "1,2"},
        {"nested: the inner one rolled back, the outer one kept",
         [this] {
             ordalo::ScopedTransaction outer(connection);
             insert(1);
             {
                 // The inner transaction ends without a commit. Only its own row 2 is undone, and
                 // row 1 of the outer transaction survives to be committed.
                 ordalo::ScopedTransaction inner(connection);
                 insert(2);
             }
             EXPECT_TRUE(outer.commit());
         },
         "1"},
        {"nested: the inner one kept, the outer one rolled back",
         [this] {
             ordalo::ScopedTransaction outer(connection);
             {
                 ordalo::ScopedTransaction inner(connection);
                 insert(2);
                 // The inner commit returns true, yet the outer transaction still rolls back on
                 // leaving scope and takes row 2 with it.
                 EXPECT_TRUE(inner.commit());
             }
         },
         ""},
        {"inside a transaction of the caller's",
         [this] {
             // The caller begins its own transaction on the same connection. The scoped one inside
             // undoes only row 3, and the caller's Commit keeps row 4.
             exec("Begin Transaction");
             {
                 ordalo::ScopedTransaction transaction(connection);
                 insert(3);
             }
             insert(4);
             exec("Commit");
         },
         "4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cart is emptied before each case so that rows kept by an earlier case cannot be read as
        // this one's.
        exec("Delete From Cart");
        c.work();
        EXPECT_EQ(lines(), c.kept);
    }
}

// Another connection to the file sees the work only once it is committed:
// the statements in between made one transaction, not a commit each.
TEST_F(ScopedTransactionTest, IsOneTransactionForOtherConnections)
{
    // A second, raw SQLite connection to the same file, separate from the fixture's connection, so
    // its reads show only what has been committed.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    auto countSeenByOther = [&] {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(other, "Select Count(*) From Cart", -1, &statement, nullptr);
        // Any outcome other than a row, including a statement that failed to prepare, yields -1,
        // which no expectation here accepts.
        const int count = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
        sqlite3_finalize(statement);
        return count;
    };
    {
        ordalo::ScopedTransaction transaction(connection);
        ASSERT_TRUE(transaction.isOpen());
        for (int seq = 1; seq <= 100; ++seq)
            insert(seq);
        // While the transaction is open, its 100 inserts are invisible to the other connection.
        EXPECT_EQ(countSeenByOther(), 0);
        EXPECT_TRUE(transaction.commit());
    }
    EXPECT_EQ(countSeenByOther(), 100);
    sqlite3_close(other);
}

TEST_F(ScopedTransactionTest, OnAClosedConnectionIsNoTransaction)
{
    connection.Close();
    // On a closed connection no transaction begins: isOpen() is false, and commit() returns false
    // rather than throwing.
    ordalo::ScopedTransaction transaction(connection);
    EXPECT_FALSE(transaction.isOpen());
    EXPECT_FALSE(transaction.commit());
}

} // namespace
