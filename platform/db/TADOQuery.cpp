/*
 * Implements a dataset that runs one row-returning statement on its connection, holds every
 * resulting row in memory, and lets the caller browse, edit and post one row at a time. run reads
 * the columns, their source origins, their declared types and all rows. bind maps these onto
 * TField objects: declared persistent fields, fields made on demand, and calculated fields placed
 * after the result's columns. It then fills the calculated cells through OnCalcFields. Edit copies
 * the current row into an edit buffer, field writes go to that buffer, and Post writes the changed
 * cells back through WriteChangedRow before it replaces the stored row.
 */
#include "platform/db/TADOQuery.h"

#include "platform/db/DbText.h"
#include "platform/db/EDatabaseError.h"
#include "platform/db/SqliteStatement.h"
#include "platform/db/TADOConnection.h"
#include "platform/db/TDataSource.h"

#include <algorithm>
#include <cctype>

namespace {

// Matches by substring in the order INT, then CHAR/CLOB/TEXT, then BLOB or no type, else Float:
// 'BIGINT' gives Integer, 'VARCHAR(20)' String, an expression without a declared type Unknown, and
// 'DATE' or 'DOUBLE' Float.
TFieldType typeOfDeclaration(const char* declared)
{
    // The engine's own affinity rules, in its order.
    std::string type;
    for (const char* c = declared; c && *c; ++c)
        type += static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
    if (type.find("INT") != std::string::npos)
        return TFieldType::Integer;
    if (type.find("CHAR") != std::string::npos || type.find("CLOB") != std::string::npos
        || type.find("TEXT") != std::string::npos)
        return TFieldType::String;
    if (type.empty() || type.find("BLOB") != std::string::npos)
        return TFieldType::Unknown;
    return TFieldType::Float;
}

// NULL matches only NULL. When either side is an integer or float and both read as numbers, they
// compare numerically, integers exactly and otherwise as doubles, so integer 2 matches float 2.0.
// Everything else compares by text.
bool sameValue(const TVariant& cell, const TVariant& key)
{
    if (cell.IsNull() || key.IsNull())
        return cell.IsNull() && key.IsNull();
    const bool numberGiven = cell.IsInteger() || cell.IsFloat() || key.IsInteger() || key.IsFloat();
    if (numberGiven && cell.IsNumeric() && key.IsNumeric()) {
        if (cell.IsInteger() && key.IsInteger())
            return *cell.Integer() == *key.Integer();
        return cell.AsFloat() == key.AsFloat();
    }
    return cell.AsString() == key.AsString();
}

void refuseParameters(const SqliteStatement& statement)
{
    // Values are written into the statement text; a parameter left unbound
    // would silently read as no value.
    if (statement.parameterCount() > 0)
        throw EDatabaseError("SQL 문에 매개변수가 있지만 그 값을 주는 곳이 없습니다.");
}

} // namespace

// Output of one executed statement before binding; names, origins and types hold one entry per
// result column, in column order.
struct TADOQuery::Result {
    std::vector<std::string> names;
    std::vector<TColumnOrigin> origins;
    std::vector<TFieldType> types;
    RowStore rows; // each row with room for the calculated fields at its end
};

TADOQuery::TADOQuery(std::string name)
    : m_name(std::move(name))
{
    // Changing the statement text closes the dataset, so the rows held always belong to the
    // current text.
    SQL.OnChange = [this] { Close(); };
}

TADOQuery::~TADOQuery()
{
    // Clears the handler that captures this, so a change to SQL during or after destruction does
    // not call into the dying query.
    SQL.OnChange = nullptr;
    Close();
    // Data sources keep a pointer to this query; nulling it leaves them with no query instead of a
    // destroyed one.
    for (TDataSource* dataSource : m_dataSources)
        dataSource->m_dataSet = nullptr;
    if (m_connection)
        m_connection->detach(this);
}

// The rows are closed before the move, so they never outlive the connection they were read from;
// the query is on at most one connection's attach list.
void TADOQuery::SetConnection(TADOConnection* connection)
{
    if (connection == m_connection)
        return;
    Close();
    if (m_connection)
        m_connection->detach(this);
    m_connection = connection;
    if (m_connection)
        m_connection->attach(this);
}

TField& TADOQuery::AddField(const std::string& name, TFieldType type)
{
    return makeField(name, TFieldKind::Data, type, true);
}

TField& TADOQuery::AddCalculatedField(const std::string& name, TFieldType type)
{
    return makeField(name, TFieldKind::Calculated, type, true);
}

// Persistent fields may be declared only while inactive, but bind can add non-persistent ones to
// an open query. Fields are held through unique_ptr, so the returned reference stays valid as more
// fields are added.
TField& TADOQuery::makeField(const std::string& name, TFieldKind kind, TFieldType type, bool persistent)
{
    if (Active() && persistent)
        throw EDatabaseError(complaint("데이터 집합이 열려 있는 동안에는 필드를 선언할 수 없습니다."));
    m_allFields.push_back(std::make_unique<TField>(*this, name, kind, type, persistent));
    return *m_allFields.back();
}

void TADOQuery::Open()
{
    if (Active())
        return;
    // run may throw before any state changes, which leaves the query closed.
    bind(run(), TDataEvent::Opened);
}

void TADOQuery::Close()
{
    if (!Active())
        return;
    // State becomes Inactive before data sources hear Closed, so their handlers see the query as
    // closed.
    m_state = TDataSetState::Inactive;
    m_rows.clear();
    m_editBuffer.clear();
    m_modified = false;
    m_current = -1;
    m_bof = m_eof = true;
    unbind();
    notify({TDataEvent::Closed});
}

// Runs a statement for its effect; any rows it yields are stepped through and dropped.
void TADOQuery::ExecSQL()
{
    if (!m_connection)
        throw EDatabaseError(complaint("연결(Connection)이 지정되지 않았습니다."));
    m_connection->Open();
    // The connection opens on demand, and the text must be one statement without parameters.
    SqliteStatement statement(m_connection->Handle(), SQL.Text());
    refuseParameters(statement);
    while (statement.step()) {}
}

void TADOQuery::Requery()
{
    checkActive();
    // A pending edit is posted or cancelled before the rows are replaced.
    checkBrowseMode();
    // On failure the query closes rather than keep showing the previous rows; Close does nothing
    // if bind has already closed it.
    try {
        bind(run(), TDataEvent::Requeried);
    } catch (...) {
        Close();
        throw;
    }
}

TADOQuery::Result TADOQuery::run()
{
    if (!m_connection)
        throw EDatabaseError(complaint("연결(Connection)이 지정되지 않았습니다."));
    m_connection->Open();
    SqliteStatement statement(m_connection->Handle(), SQL.Text());
    const int columns = statement.columnCount();
    // Checked before the first step, so a statement that changes rows is
    // refused without having run.
    if (columns == 0)
        throw EDatabaseError(complaint("SQL 문이 결과 행을 돌려주지 않습니다."));
    refuseParameters(statement);
    Result result;
    // The origin functions give null for expressions, and these are stored as empty strings; an
    // empty Table is what WriteChangedRow refuses to write.
    for (int i = 0; i < columns; ++i) {
        sqlite3_stmt* stmt = statement.get();
        const char* name = sqlite3_column_name(stmt, i);
        const char* database = sqlite3_column_database_name(stmt, i);
        const char* table = sqlite3_column_table_name(stmt, i);
        const char* column = sqlite3_column_origin_name(stmt, i);
        result.names.emplace_back(name ? name : "");
        result.origins.push_back({database ? database : "", table ? table : "", column ? column : ""});
        result.types.push_back(typeOfDeclaration(sqlite3_column_decltype(stmt, i)));
    }
    // One NULL cell per calculated field is reserved at the end of each row, matching the column
    // numbers bind gives those fields.
    const auto calculated =
        static_cast<std::size_t>(std::count_if(m_allFields.begin(), m_allFields.end(), [](const auto& field) {
            return field->m_kind == TFieldKind::Calculated;
        }));
    // Each value goes from the engine's own memory into the store.
    RowStore::Row row;
    while (statement.step()) {
        row.clear();
        for (int i = 0; i < columns; ++i)
            statement.readColumn(i, [&row](auto value) { row.add(value); });
        for (std::size_t i = 0; i < calculated; ++i)
            row.add(nullptr);
        result.rows.append(row);
    }
    result.rows.shrinkToFit();
    return result;
}

void TADOQuery::bind(Result result, TDataEvent event)
{
    // Every persistent data field must appear in the result (names compared without case);
    // otherwise the query closes and throws.
    for (const auto& field : m_allFields) {
        if (!field->m_persistent || field->m_kind != TFieldKind::Data)
            continue;
        const bool present = std::any_of(result.names.begin(), result.names.end(),
                                         [&](const std::string& n) { return dbtext::SameNoCase(n, field->m_name); });
        if (!present) {
            Close();
            throw EDatabaseError(complaint("'" + field->m_name + "' 필드가 없습니다."));
        }
    }

    unbind();
    for (std::size_t i = 0; i < result.names.size(); ++i) {
        // A name that repeats (two tables' key columns) gets a number.
        std::string name = result.names[i];
        // Numbering starts at _1 and skips names already bound, so columns id, id, id become id,
        // id_1, id_2.
        for (int n = 1; findBound(name); ++n)
            name = result.names[i] + "_" + std::to_string(n);
        // A data field with that name is reused, whether declared or made earlier; only a
        // non-persistent one takes the column's type, so a declared type is kept.
        TField* field = nullptr;
        for (const auto& candidate : m_allFields)
            if (candidate->m_kind == TFieldKind::Data && dbtext::SameNoCase(candidate->m_name, name)) {
                field = candidate.get();
                break;
            }
        if (!field)
            field = &makeField(name, TFieldKind::Data, result.types[i], false);
        else if (!field->m_persistent)
            field->m_type = result.types[i];
        field->m_column = static_cast<int>(i);
        m_fields.push_back(field);
    }
    // Calculated fields are numbered right after the result's columns, where run reserved their
    // cells.
    for (const auto& field : m_allFields)
        if (field->m_kind == TFieldKind::Calculated) {
            field->m_column = static_cast<int>(m_fields.size());
            m_fields.push_back(field.get());
        }

    m_columnNames = std::move(result.names);
    m_origins = std::move(result.origins);
    m_rows = std::move(result.rows);
    m_state = TDataSetState::Browse;
    m_editBuffer.clear();
    m_modified = false;
    // The cursor starts on the first row with Bof set; an empty result gives no current row and
    // sets Eof as well.
    m_current = m_rows.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.empty();
    // A throwing OnCalcFields closes the query, so no half-calculated rows remain.
    try {
        for (int row = 0; row < static_cast<int>(m_rows.size()); ++row)
            calculate(row);
    } catch (...) {
        Close();
        throw;
    }
    notify({event});
}

void TADOQuery::unbind()
{
    for (const auto& field : m_allFields)
        field->m_column = -1;
    m_fields.clear();
    m_columnNames.clear();
    m_origins.clear();
}

void TADOQuery::calculate(int row)
{
    // Skipped when no handler is set or there are no calculated fields, which is when m_fields has
    // exactly the result's columns.
    if (!OnCalcFields || m_fields.size() == m_columnNames.size())
        return;
    const TDataSetState saved = m_state;
    const int savedPeek = m_peekRow;
    // Calculated cells are reset to NULL first, so a handler that sets only some of them leaves no
    // stale values.
    for (std::size_t i = m_columnNames.size(); i < m_fields.size(); ++i)
        m_rows.setCell(static_cast<std::size_t>(row), i, TVariant());
    // CalcFields state and m_peekRow make field reads and writes inside the handler address this
    // row; both are restored on every exit, exceptions included.
    m_state = TDataSetState::CalcFields;
    m_peekRow = row;
    try {
        OnCalcFields(*this);
    } catch (...) {
        m_state = saved;
        m_peekRow = savedPeek;
        throw;
    }
    m_state = saved;
    m_peekRow = savedPeek;
}

void TADOQuery::checkActive() const
{
    if (!Active())
        throw EDatabaseError(complaint("닫힌 데이터 집합에서는 이 작업을 할 수 없습니다."));
}

// UpdateData lets attached controls flush pending input into the edit buffer. If a handler ends
// the edit, nothing more happens; otherwise a modified buffer is posted and an unmodified one
// cancelled.
void TADOQuery::checkBrowseMode()
{
    if (m_state != TDataSetState::Edit)
        return;
    notify({TDataEvent::UpdateData});
    if (m_state != TDataSetState::Edit)
        return;
    if (m_modified)
        Post();
    else
        Cancel();
}

// Reaching a row clears both Bof and Eof.
void TADOQuery::moveTo(int row, TMoveCause cause)
{
    m_current = row;
    m_bof = m_eof = false;
    notify({TDataEvent::Scrolled, cause});
}

void TADOQuery::First()
{
    checkActive();
    checkBrowseMode();
    m_current = m_rows.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.empty();
    notify({TDataEvent::Scrolled});
}

void TADOQuery::Last()
{
    checkActive();
    checkBrowseMode();
    // On an empty set this gives m_current -1 with Bof and Eof both true.
    m_current = static_cast<int>(m_rows.size()) - 1;
    m_bof = m_rows.empty();
    m_eof = true;
    notify({TDataEvent::Scrolled});
}

void TADOQuery::Next()
{
    checkActive();
    checkBrowseMode();
    // At the last row Next does not move and sets Eof without notifying; Prior at the first row
    // sets Bof the same way.
    if (m_current + 1 < static_cast<int>(m_rows.size()))
        moveTo(m_current + 1, TMoveCause::Program);
    else
        m_eof = true;
}

void TADOQuery::Prior()
{
    checkActive();
    checkBrowseMode();
    if (m_current > 0)
        moveTo(m_current - 1, TMoveCause::Program);
    else
        m_bof = true;
}

bool TADOQuery::Eof() const
{
    return !Active() || m_eof;
}

bool TADOQuery::Bof() const
{
    return !Active() || m_bof;
}

int TADOQuery::RecNo() const
{
    // One-based; gives 0 both when closed and when open with no rows.
    return Active() ? m_current + 1 : 0;
}

void TADOQuery::SetRecNo(int recNo, TMoveCause cause)
{
    checkActive();
    // Out-of-range numbers and the current row are ignored without posting a pending edit.
    if (recNo < 1 || recNo > static_cast<int>(m_rows.size()) || recNo - 1 == m_current)
        return;
    checkBrowseMode();
    moveTo(recNo - 1, cause);
}

int TADOQuery::RecordCount() const
{
    checkActive();
    return static_cast<int>(m_rows.size());
}

bool TADOQuery::IsEmpty() const
{
    return !Active() || m_rows.empty();
}

bool TADOQuery::Locate(const std::string& fieldName, const TVariant& value)
{
    if (!Active())
        return false;
    // FieldByName throws for an unknown name before any pending edit is posted. Stored values are
    // searched in row order and the first match wins; a match on the current row returns true
    // without a Scrolled notice.
    const int column = FieldByName(fieldName).m_column;
    checkBrowseMode();
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        if (!sameValue(m_rows.cell(row, static_cast<std::size_t>(column)), value))
            continue;
        if (static_cast<int>(row) != m_current)
            moveTo(static_cast<int>(row), TMoveCause::Program);
        return true;
    }
    return false;
}

TField* TADOQuery::findBound(const std::string& name) const
{
    for (TField* field : m_fields)
        if (dbtext::SameNoCase(field->m_name, name))
            return field;
    return nullptr;
}

TField& TADOQuery::FieldByName(const std::string& name)
{
    if (TField* field = FindField(name))
        return *field;
    throw EDatabaseError(complaint("'" + name + "' 필드가 없습니다."));
}

TField* TADOQuery::FindField(const std::string& name)
{
    // An open query finds only bound fields. A closed one finds any field, and for an unknown name
    // makes a non-persistent data field of unknown type, so it returns null only while open.
    if (Active())
        return findBound(name);
    for (const auto& field : m_allFields)
        if (dbtext::SameNoCase(field->m_name, name))
            return field.get();
    return &makeField(name, TFieldKind::Data, TFieldType::Unknown, false);
}

void TADOQuery::Edit()
{
    checkActive();
    if (m_state == TDataSetState::Edit)
        return;
    if (m_current < 0)
        throw EDatabaseError(complaint("빈 데이터 집합은 고칠 수 없습니다."));
    // The buffer is a full copy of the row, calculated cells included.
    m_editBuffer = m_rows.row(static_cast<std::size_t>(m_current));
    m_modified = false;
    m_state = TDataSetState::Edit;
    notify({TDataEvent::StateChanged});
}

void TADOQuery::Post()
{
    if (m_state != TDataSetState::Edit)
        return;
    notify({TDataEvent::UpdateData});
    // BeforePost runs only if the UpdateData handlers left the query editing.
    if (BeforePost && m_state == TDataSetState::Edit)
        BeforePost(*this);
    // A handler may have dropped the edit or closed the query.
    if (m_state != TDataSetState::Edit)
        return;
    if (!m_connection || !m_connection->Connected())
        throw EDatabaseError(complaint("데이터베이스 연결이 열려 있지 않습니다."));
    const std::size_t columns = m_columnNames.size();
    // Only the result's own columns go to WriteChangedRow; the calculated cells after them never
    // reach the database.
    const std::vector<TVariant> loaded = m_rows.row(static_cast<std::size_t>(m_current));
    // If this throws, the query stays in Edit with its buffer intact, so the edit can be corrected
    // or cancelled.
    WriteChangedRow(
        m_connection->Handle(), m_columnNames, m_origins,
        std::vector<TVariant>(loaded.begin(), loaded.begin() + static_cast<std::ptrdiff_t>(columns)),
        std::vector<TVariant>(m_editBuffer.begin(), m_editBuffer.begin() + static_cast<std::ptrdiff_t>(columns)));
    // The stored row takes the edited values only after the database write succeeded, and its
    // calculated fields are then recomputed.
    m_rows.replace(static_cast<std::size_t>(m_current), m_editBuffer);
    m_editBuffer.clear();
    m_modified = false;
    m_state = TDataSetState::Browse;
    calculate(m_current);
    notify({TDataEvent::StateChanged});
    notify({TDataEvent::RecordChanged});
    if (AfterPost)
        AfterPost(*this);
}

void TADOQuery::Cancel()
{
    if (m_state != TDataSetState::Edit)
        return;
    m_editBuffer.clear();
    m_modified = false;
    m_state = TDataSetState::Browse;
    notify({TDataEvent::StateChanged});
    notify({TDataEvent::RecordChanged});
}

int TADOQuery::readRow() const
{
    if (!Active())
        return -1;
    // A peeked row (during calculation or a TRowPeek) takes precedence over the cursor; a row out
    // of range gives -1.
    const int row = m_peekRow >= 0 ? m_peekRow : m_current;
    return row < static_cast<int>(m_rows.size()) ? row : -1;
}

TVariant TADOQuery::fieldValue(const TField& field) const
{
    const int row = readRow();
    if (row < 0 || field.m_column < 0 || field.m_column >= static_cast<int>(m_fields.size()))
        return {};
    const auto column = static_cast<std::size_t>(field.m_column);
    // The row being edited reads from the edit buffer, so unposted changes show through fields.
    if (m_state == TDataSetState::Edit && row == m_current)
        return column < m_editBuffer.size() ? m_editBuffer[column] : TVariant();
    return m_rows.cell(static_cast<std::size_t>(row), column);
}

void TADOQuery::setFieldValue(const TField& field, const TVariant& value)
{
    // Inside OnCalcFields a calculated field writes straight into the peeked row's stored cell,
    // the only write accepted outside Edit.
    if (m_state == TDataSetState::CalcFields && field.m_kind == TFieldKind::Calculated && field.m_column >= 0) {
        m_rows.setCell(static_cast<std::size_t>(m_peekRow), static_cast<std::size_t>(field.m_column), value);
        return;
    }
    if (m_state != TDataSetState::Edit)
        throw EDatabaseError(complaint("데이터 집합이 편집 또는 추가 상태가 아닙니다."));
    if (field.m_column < 0)
        throw EDatabaseError(complaint("'" + field.m_name + "' 필드가 없습니다."));
    // Any write marks the row modified, even one that sets the same value; WriteChangedRow later
    // skips cells whose values are equal.
    m_editBuffer[static_cast<std::size_t>(field.m_column)] = value;
    m_modified = true;
    notify({TDataEvent::RecordChanged});
}

void TADOQuery::notify(TDataChange change)
{
    // Iterates over a copy and checks membership again, so a handler that detaches a data source
    // does not disturb the loop, and the removed source is skipped.
    const std::vector<TDataSource*> dataSources = m_dataSources;
    for (TDataSource* dataSource : dataSources)
        if (std::find(m_dataSources.begin(), m_dataSources.end(), dataSource) != m_dataSources.end())
            emit dataSource->DataChange(change);
}

std::string TADOQuery::complaint(const std::string& text) const
{
    // Prefixes the query's name, when it has one, so the error says which query raised it.
    return m_name.empty() ? text : m_name + ": " + text;
}

TADOQuery::TRowPeek::TRowPeek(TADOQuery& query, int row)
    : m_query(query)
    , m_saved(query.m_peekRow)
{
    // Points reads at another row for the object's lifetime and restores the previous peek
    // afterwards, so peeks nest.
    m_query.m_peekRow = row;
}

TADOQuery::TRowPeek::~TRowPeek()
{
    m_query.m_peekRow = m_saved;
}
