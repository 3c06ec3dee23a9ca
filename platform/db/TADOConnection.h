#pragma once

#include <string>
#include <vector>

struct sqlite3;
class TADOQuery;

// The connection to the local database file. The connection string keeps the
// form the program has always written ("Provider=...;Data Source= <file>;...");
// only its "Data Source=" value is used. It is read as such strings are: pairs
// separated by ';', blanks around a value dropped, and a value in double or
// single quotes taken whole (';' included, its own quote doubled inside). A
// quote left open, or text after the closing quote, names no file. The file
// must exist: the connection never creates a database. Use it from the user-interface thread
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
    // The "Data Source=" value of the connection string; empty when it has
    // none.
    std::string DataSource() const;
    // `value` as a connection string's value that reads back unchanged: as it
    // stands, or in double quotes (doubled inside) when it holds a ';' or a
    // quote or begins or ends with a blank.
    static std::string QuotedValue(const std::string& value);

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
