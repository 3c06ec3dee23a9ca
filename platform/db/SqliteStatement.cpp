/*
 * Wraps one prepared engine statement. The constructor compiles exactly one statement from the
 * text, bind and step drive it, and column or readColumn read the current row. Each engine failure
 * goes through fail to ThrowEngineError, which throws EDatabaseError with the connection's last
 * message, so callers see no raw result codes.
 */
#include "platform/db/SqliteStatement.h"

#include "platform/db/EDatabaseError.h"

#include <type_traits>

namespace {

const char* const kOneStatement = "SQL 문은 한 번에 하나만 실행할 수 있습니다.";

// True for a null pointer or text of bytes up to 0x20 only (space and control characters); any
// byte above, such as each byte of a multibyte character, counts as text.
bool isBlankText(const char* text)
{
    for (; text && *text; ++text)
        if (static_cast<unsigned char>(*text) > 0x20)
            return false;
    return true;
}

} // namespace

SqliteStatement::SqliteStatement(sqlite3* db, const std::string& sql)
    : m_db(db)
{
    if (!db)
        ThrowEngineError(db);
    // The engine would stop reading at a zero byte and ignore the rest.
    if (sql.find('\0') != std::string::npos)
        throw EDatabaseError("SQL 문에 0 바이트가 들어 있습니다.");
    const char* tail = nullptr;
    // The length counts the terminating zero of c_str(); tail is left pointing just after the
    // first statement.
    if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()) + 1, &m_stmt, &tail) != SQLITE_OK)
        fail();
    // A successful prepare with no statement means the first statement was empty (blanks, comments
    // or a lone ';'); non-blank text after it counts as a second statement.
    if (!m_stmt)
        throw EDatabaseError(isBlankText(tail) ? "SQL 문이 비어 있습니다." : kOneStatement);
    // The statement is finalized here because a constructor that throws does not run the
    // destructor.
    if (!isBlankText(tail)) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw EDatabaseError(kOneStatement);
    }
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_stmt);
}

void SqliteStatement::bind(int index, const TVariant& value)
{
    int rc = SQLITE_OK;
    // The first kind the variant holds decides the binding; any other value binds as NULL, and
    // SQLITE_TRANSIENT makes the engine copy the text before bind returns.
    if (const auto* i = value.Integer())
        rc = sqlite3_bind_int64(m_stmt, index, *i);
    else if (const auto* d = value.Float())
        rc = sqlite3_bind_double(m_stmt, index, *d);
    else if (const auto* s = value.Text())
        rc = sqlite3_bind_text(m_stmt, index, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
    else
        rc = sqlite3_bind_null(m_stmt, index);
    if (rc != SQLITE_OK)
        fail();
}

bool SqliteStatement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Any other code, such as busy or a constraint failure, throws.
    fail();
}

TVariant SqliteStatement::column(int index) const
{
    // Text views are copied into std::string, so a blob's bytes also come back as text.
    return readColumn(index, [](auto value) -> TVariant {
        using Value = decltype(value);
        if constexpr (std::is_same_v<Value, std::nullptr_t>)
            return {};
        else if constexpr (std::is_same_v<Value, std::string_view>)
            return std::string(value);
        else
            return value;
    });
}

void SqliteStatement::fail() const
{
    ThrowEngineError(m_db);
}

void ThrowEngineError(sqlite3* db)
{
    if (!db)
        throw EDatabaseError("데이터베이스 연결이 열려 있지 않습니다.");
    throw EDatabaseError(std::string("SQL 문을 실행할 수 없습니다 (") + sqlite3_errmsg(db) + ")");
}
