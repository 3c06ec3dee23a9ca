#include "platform/db/TADOConnection.h"

#include "platform/db/DbText.h"
#include "platform/db/EDatabaseError.h"
#include "platform/db/SqliteEngine.h"
#include "platform/db/TADOQuery.h"

#include <sqlite3.h>

#include <algorithm>
#include <string_view>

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
        throw EDatabaseError("연결이 열려 있는 동안에는 연결 문자열을 바꿀 수 없습니다.");
    m_connectionString = text;
}

namespace {

bool isBlank(char c)
{
    return static_cast<unsigned char>(c) <= 0x20;
}

// Reads the value that begins at `pos` up to the ';' that ends it (or the end
// of the text); `pos` moves past that ';'. False for a quote left open or text
// after a closing quote.
bool readValue(std::string_view text, std::size_t& pos, std::string& value)
{
    while (pos < text.size() && isBlank(text[pos]))
        ++pos;
    value.clear();
    if (pos < text.size() && (text[pos] == '"' || text[pos] == '\'')) {
        const char quote = text[pos++];
        for (;;) {
            if (pos >= text.size())
                return false;
            const char c = text[pos++];
            if (c != quote)
                value += c;
            else if (pos < text.size() && text[pos] == quote)
                value += text[pos++];
            else
                break;
        }
        while (pos < text.size() && text[pos] != ';')
            if (!isBlank(text[pos++]))
                return false;
    } else {
        const std::size_t end = std::min(text.find(';', pos), text.size());
        value = dbtext::Trimmed(text.substr(pos, end - pos));
        pos = end;
    }
    ++pos;
    return true;
}

} // namespace

std::string TADOConnection::DataSource() const
{
    const std::string_view text = m_connectionString;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t equals = text.find('=', pos);
        const std::size_t end = text.find(';', pos);
        if (equals == std::string_view::npos)
            break;
        if (end < equals) { // a part without a value
            pos = end + 1;
            continue;
        }
        const std::string key = dbtext::Trimmed(text.substr(pos, equals - pos));
        pos = equals + 1;
        std::string value;
        const bool read = readValue(text, pos, value);
        if (dbtext::SameNoCase(key, "Data Source"))
            return read ? value : std::string();
        if (!read)
            break;
    }
    return {};
}

std::string TADOConnection::QuotedValue(const std::string& value)
{
    const bool bare = value.find_first_of(";\"'") == std::string::npos
        && (value.empty() || (!isBlank(value.front()) && !isBlank(value.back())));
    if (bare)
        return value;
    std::string quoted = "\"";
    for (const char c : value)
        quoted.append(c == '"' ? 2 : 1, c);
    return quoted + '"';
}

void TADOConnection::Open()
{
    if (Connected())
        return;
    const std::string file = DataSource();
    if (file.empty())
        throw EDatabaseError("연결 문자열에 데이터베이스 파일(Data Source)이 없습니다.");
    ordalo::db::ConfigureSqliteEngine();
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
        throw EDatabaseError("데이터베이스 파일을 열 수 없습니다: " + file + " (" + message + ")");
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
