#pragma once

struct sqlite3;
class TADOConnection;

namespace ordalo {

// The statements of one piece of work (one mall reply, one bulk change) as
// one transaction: begun when the object is made, kept by commit(), rolled
// back when the object goes without a commit (an error, an exception). It is
// a savepoint, so it also nests inside a transaction already open; on a
// closed connection it is no transaction and the statements run one by one.
// Statements that fail inside it leave the others standing. Made, used and
// ended on the connection's own thread, while the connection stays open.
class ScopedTransaction {
public:
    explicit ScopedTransaction(TADOConnection& connection);
    explicit ScopedTransaction(sqlite3* db);
    ~ScopedTransaction();
    ScopedTransaction(const ScopedTransaction&) = delete;
    ScopedTransaction& operator=(const ScopedTransaction&) = delete;

    // True while the transaction is open (begun and neither kept nor rolled back).
    bool isOpen() const { return m_open; }
    // Keeps what the statements did; true when it was kept. When it cannot
    // be kept, the work is rolled back as the object goes. Once the
    // transaction is no longer open it does nothing and gives false.
    bool commit();

private:
    sqlite3* m_db = nullptr;
    bool m_open = false;
};

} // namespace ordalo
