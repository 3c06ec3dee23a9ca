#include "platform/db/TADOConnection.h"

#include "platform/db/DbText.h"
#include "platform/db/EDatabaseError.h"
#include "platform/db/TADOQuery.h"

#include <algorithm>
#include <sqlite3.h>

namespace {

// A busy file (another program compacting or importing) is waited for this
// long before a statement gives up.
constexpr int kBusyTimeoutMs = 2000;

// A catalogue list reads every offer each time it opens: the page cache holds
// a whole catalogue (about 15 MB for 100 000 offers) and its sorts, and the
// engine's scratch tables stay in memory.
constexpr const char* kCacheSettings = "PRAGMA cache_size = -65536; PRAGMA temp_store = MEMORY";

} // namespace

TADOConnection::~TADOConnection()
{
    Close();
    for (TADOQuery* query : m_queries)
        query->m_connection = nullptr;
}

void TADOConnection::SetConnectionString(const std::string& text)
{
    if (Connected())
        throw EDatabaseError("Operation is not allowed when the object is open.");
    m_connectionString = text;
}

std::string TADOConnection::DataSource() const
{
    std::size_t start = 0;
    while (start <= m_connectionString.size()) {
        std::size_t end = m_connectionString.find(';', start);
        if (end == std::string::npos)
            end = m_connectionString.size();
        const std::string part = m_connectionString.substr(start, end - start);
        const std::size_t equals = part.find('=');
        if (equals != std::string::npos && dbtext::SameNoCase(dbtext::Trimmed(part.substr(0, equals)), "Data Source")) {
            std::string value = dbtext::Trimmed(part.substr(equals + 1));
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            return value;
        }
        start = end + 1;
    }
    return {};
}

void TADOConnection::Open()
{
    if (Connected())
        return;
    const std::string file = DataSource();
    if (file.empty())
        throw EDatabaseError("The connection string names no data source.");
    sqlite3* db = nullptr;
    // Read and write, never create: the file is delivered with the program.
    // The connection is used from one thread only, so the engine need not
    // lock it on every call.
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        // Double-quoted text is a name, never a string constant: a statement
        // written with "Y" fails instead of silently comparing a column with
        // itself. The defensive mode keeps statements from damaging the file.
        sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        // Opening does not read the file; reading the schema now tells a
        // file that is no database from one that is.
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, kCacheSettings, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        const std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        throw EDatabaseError(message + ": " + file);
    }
    m_db = db;
}

void TADOConnection::Close()
{
    if (!Connected())
        return;
    const std::vector<TADOQuery*> queries = m_queries;
    for (TADOQuery* query : queries)
        query->Close();
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

void TADOConnection::attach(TADOQuery* query)
{
    if (std::find(m_queries.begin(), m_queries.end(), query) == m_queries.end())
        m_queries.push_back(query);
}

void TADOConnection::detach(TADOQuery* query)
{
    m_queries.erase(std::remove(m_queries.begin(), m_queries.end(), query), m_queries.end());
}
