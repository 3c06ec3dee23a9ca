#pragma once

#include "platform/db/TADOConnection.h"
#include "platform/db/TADOQuery.h"
#include "platform/db/TDataSource.h"
#include "support/LocalDatabase.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A fresh local database made from the delivered schema, with a connection
// to it written the way the program writes its connection string.
class LocalDbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ordalo::test::makeLocalDatabase(file);
        connection.SetConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source= " + file.string()
                                       + ";Persist Security Info=False");
    }

    void exec(const std::string& sql)
    {
        TADOQuery query;
        query.SetConnection(&connection);
        query.SQL.Add(sql);
        query.ExecSQL();
    }

    void open(TADOQuery& query, const std::string& sql)
    {
        query.SetConnection(&connection);
        query.SQL.Clear();
        query.SQL.Add(sql);
        query.Open();
    }

    // The values of one column over every row of a fresh query.
    std::vector<std::string> column(const std::string& sql, const std::string& field)
    {
        TADOQuery query;
        open(query, sql);
        std::vector<std::string> values;
        for (query.First(); !query.Eof(); query.Next())
            values.push_back(query.FieldByName(field).AsString());
        return values;
    }

    ordalo::test::TempDir dir;
    std::filesystem::path file = dir / "Ordalo.mdb";
    TADOConnection connection;
};

// Records what a query tells its data sources.
class ChangeRecorder {
public:
    explicit ChangeRecorder(TADOQuery& query)
    {
        source.SetDataSet(&query);
        QObject::connect(&source, &TDataSource::DataChange, &source,
                         [this](const TDataChange& change) { changes.push_back(change); });
    }

    TDataSource source;
    std::vector<TDataChange> changes;
};
