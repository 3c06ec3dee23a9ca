#pragma once

#include <string>
#include <vector>

struct sqlite3;
class TADOQuery;

// The connection to the local database file. The connection string keeps the
// form the program has always written ("Provider=...;Data Source= <file>;...");
// only its "Data Source=" value is used, trimmed. The file must exist: the
// connection never creates a database. Use it from the user-interface thread
// only; queries attached to it borrow it and never close it.
class TADOConnection {
public:
    TADOConnection() = default;
    ~TADOConnection();
    TADOConnection(const TADOConnection&) = delete;
    TADOConnection& operator=(const TADOConnection&) = delete;

    // Settable only while closed (EDatabaseError otherwise).
    void SetConnectionString(const std::string& text);
    const std::string& ConnectionString() const { return m_connectionString; }
    // The trimmed "Data Source=" value of the connection string.
    std::string DataSource() const;

    // Opens the file named by the connection string; does nothing when
    // connected. EDatabaseError with the engine's message when it fails.
    void Open();
    // Closes the queries attached to the connection, then the file; does
    // nothing when closed.
    void Close();
    bool Connected() const { return m_db != nullptr; }

    // The engine's handle for code that runs its own prepared statements
    // (the catalogue import's bulk append); nullptr while closed. The borrower
    // finalizes its statements before the connection closes.
    sqlite3* Handle() const { return m_db; }

private:
    friend class TADOQuery;
    void attach(TADOQuery* query);
    void detach(TADOQuery* query);

    std::string m_connectionString;
    sqlite3* m_db = nullptr;
    std::vector<TADOQuery*> m_queries;
};
