#pragma once

#include "platform/db/TVariant.h"

#include <cstdint>
#include <string>

class TADOQuery;

enum class TFieldKind {
    Data,       // a column of the statement's result
    Calculated, // filled by the data set's OnCalcFields for each row
};

// What a field holds, as far as setting it from text is concerned.
enum class TFieldType { Unknown, String, Integer, Float, Boolean };

// One column of a query. A field reads the query's current row (or, while a
// grid paints or OnCalcFields runs, the row being painted or calculated);
// with no row to read, the field reads as no value: empty text, 0, false.
// Field objects belong to their query and live as long as it does.
class TField {
public:
    TField(TADOQuery& dataSet, std::string name, TFieldKind kind, TFieldType type, bool persistent);
    TField(const TField&) = delete;
    TField& operator=(const TField&) = delete;

    const std::string& FieldName() const { return m_name; }
    TFieldKind FieldKind() const { return m_kind; }
    TFieldType DataType() const { return m_type; }
    TADOQuery& DataSet() const { return *m_dataSet; }

    // How grids and labels show a number, e.g. "#,##0"; empty shows the value
    // as it reads.
    std::string DisplayFormat;

    TVariant Value() const;
    bool IsNull() const { return Value().IsNull(); }
    std::string AsString() const { return Value().AsString(); }
    std::int64_t AsInteger() const { return Value().AsInteger(); }
    double AsFloat() const { return Value().AsFloat(); }
    bool AsBoolean() const { return Value().AsBoolean(); }
    // The value as shown: numbers through DisplayFormat when one is set.
    std::string DisplayText() const;

    // Setting a value needs the data set in editing (or, for a calculated
    // field, inside OnCalcFields); EDatabaseError otherwise.
    void SetValue(const TVariant& value);
    // Integer, Float and Boolean fields take only text of their kind
    // (EDatabaseError otherwise, nothing changed); blank text sets no value.
    void SetAsString(const std::string& text);
    void SetAsInteger(std::int64_t value) { SetValue(TVariant(value)); }
    void SetAsFloat(double value) { SetValue(TVariant(value)); }
    void SetAsBoolean(bool value) { SetValue(TVariant(std::int64_t{value ? 1 : 0})); }
    void Clear() { SetValue(TVariant()); }

private:
    friend class TADOQuery;

    TADOQuery* m_dataSet;
    std::string m_name;
    TFieldKind m_kind;
    TFieldType m_type;
    bool m_persistent; // declared before opening: the open fails without its column
    int m_column = -1; // index into the row's values; -1 while it has none
};
