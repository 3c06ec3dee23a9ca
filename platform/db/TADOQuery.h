#pragma once

#include "platform/db/RowStore.h"
#include "platform/db/RowWriter.h"
#include "platform/db/TDataChange.h"
#include "platform/db/TField.h"
#include "platform/db/TStringList.h"
#include "platform/db/TVariant.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TADOConnection;
class TDataSource;

enum class TDataSetState {
    Inactive,   // closed
    Browse,     // open, not editing
    Edit,       // the current row is being edited
    CalcFields, // OnCalcFields is running
};

// A query over the local database: its statement (SQL, one statement only),
// and, once open, every row of the result loaded at once. Later writes to the
// tables do not disturb a walk over the rows; Requery reads them again. A
// query is closed, open with rows, or open and empty, and tells them apart.
//
// Fields: FieldByName finds a column by name ignoring letter case. Fields
// declared before opening (AddField) must be in the result or the open fails;
// calculated fields (AddCalculatedField) are filled by OnCalcFields for each
// row. Editing (Edit, field setters, Post or Cancel) changes the current row;
// Post runs BeforePost, writes the changed values back to the row's table,
// then runs AfterPost; moving to another row posts an edited row first.
//
// Every change is told to the bound data sources (TDataSource), through which
// grids and combo boxes follow the query. Use from the user-interface thread
// only; handlers may reopen the query from inside a notification.
class TADOQuery {
public:
    explicit TADOQuery(std::string name = {});
    ~TADOQuery();
    TADOQuery(const TADOQuery&) = delete;
    TADOQuery& operator=(const TADOQuery&) = delete;

    // The component's name, put in front of the data set's own complaints.
    const std::string& Name() const { return m_name; }

    void SetConnection(TADOConnection* connection);
    TADOConnection* Connection() const { return m_connection; }

    // The statement; changing it closes the query.
    TStringList SQL;

    // Declares a field before opening: the result must have the column.
    TField& AddField(const std::string& name, TFieldType type = TFieldType::Unknown);
    // Declares a calculated field, filled by OnCalcFields.
    TField& AddCalculatedField(const std::string& name, TFieldType type = TFieldType::Unknown);

    std::function<void(TADOQuery& dataSet)> OnCalcFields;
    std::function<void(TADOQuery& dataSet)> BeforePost;
    std::function<void(TADOQuery& dataSet)> AfterPost;

    // Runs the statement and loads its rows; the first row becomes current.
    // Does nothing when open. Opens the connection when it is not yet open.
    // EDatabaseError (the engine's message) leaves the query closed.
    void Open();
    // Closes the query, dropping an unposted edit; does nothing when closed.
    void Close();
    // Runs a statement that returns no rows; the query stays as it is.
    void ExecSQL();
    // Runs the statement again (posting an edit first); the first row
    // becomes current. A failure leaves the query closed.
    void Requery();

    bool Active() const { return m_state != TDataSetState::Inactive; }
    TDataSetState State() const { return m_state; }

    // Navigation; EDatabaseError on a closed query.
    void First();
    void Last();
    void Next();
    void Prior();
    // Past the last row (after Next on it) or no row at all; true when closed.
    bool Eof() const;
    // Before the first row (after First or Prior on it) or no row; true when closed.
    bool Bof() const;
    // The current row from 1; 0 when closed or empty.
    int RecNo() const;
    // Makes row `recNo` (from 1) current; a number outside the rows does nothing.
    void SetRecNo(int recNo, TMoveCause cause = TMoveCause::Program);
    // The number of rows; EDatabaseError on a closed query.
    int RecordCount() const;
    // True when closed or open without rows.
    bool IsEmpty() const;
    // Makes the first row whose field holds the value current. Numbers are
    // compared as numbers (also a number given as text), anything else as
    // exact text. False, and the current row kept, when no row has it or
    // the query is closed.
    bool Locate(const std::string& fieldName, const TVariant& value);

    // The field of that name, ignoring letter case. On a closed query any
    // name gives a field that reads as no value; on an open query a name that
    // is not a column is an EDatabaseError.
    TField& FieldByName(const std::string& name);
    // The same, but nullptr where FieldByName would throw.
    TField* FindField(const std::string& name);
    // The fields of the open query in column order (calculated ones last).
    const std::vector<TField*>& Fields() const { return m_fields; }

    // Begins editing the current row; EDatabaseError when closed or empty.
    void Edit();
    // Writes the edited row; does nothing when not editing. An error (from
    // BeforePost or the write) leaves the row in editing.
    void Post();
    // Drops the edit.
    void Cancel();
    // A field changed since Edit.
    bool Modified() const { return m_modified; }

    // While it lives, fields read row `row` (from 0) instead of the current
    // one: how a grid paints a row without moving the current row.
    class TRowPeek {
    public:
        TRowPeek(TADOQuery& query, int row);
        ~TRowPeek();
        TRowPeek(const TRowPeek&) = delete;
        TRowPeek& operator=(const TRowPeek&) = delete;

    private:
        TADOQuery& m_query;
        int m_saved;
    };

private:
    friend class TField;
    friend class TDataSource;
    friend class TADOConnection;

    struct Result;
    void checkActive() const;
    void checkBrowseMode();
    Result run();
    void bind(Result result, TDataEvent event);
    void unbind();
    void calculate(int row);
    void moveTo(int row, TMoveCause cause);
    void notify(TDataChange change);
    TField* findBound(const std::string& name) const;
    TField* findDeclared(const std::string& name) const;
    TField& makeField(const std::string& name, TFieldKind kind, TFieldType type, bool persistent);
    int readRow() const;
    TVariant fieldValue(const TField& field) const;
    void setFieldValue(const TField& field, const TVariant& value);
    std::string complaint(const std::string& text) const;

    std::string m_name;
    TADOConnection* m_connection = nullptr;
    std::vector<TDataSource*> m_dataSources;

    std::deque<std::unique_ptr<TField>> m_allFields; // every field ever made, so references stay valid
    std::vector<TField*> m_fields;                   // the open query's fields, in column order
    std::vector<std::string> m_columnNames;
    std::vector<TColumnOrigin> m_origins; // one per result column

    RowStore m_rows; // result columns, then calculated fields
    int m_current = -1;
    bool m_eof = true;
    bool m_bof = true;
    TDataSetState m_state = TDataSetState::Inactive;
    std::vector<TVariant> m_editBuffer;
    bool m_modified = false;
    int m_peekRow = -1;
};
