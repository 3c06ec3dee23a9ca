#pragma once

#include "foundation/DM_CommDB.h"
#include "support/LocalDatabase.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <initializer_list>
#include <stdexcept>
#include <string>

namespace ordalo::test {

// The local database made from the delivered schema and filled with
// fixtures/local.sql (a few goods of every kind, a cart and supplier ticks),
// reached through the data module as the main window reaches it.
class LocalCatalogue {
public:
    LocalCatalogue()
    {
        makeLocalDatabase(m_dir / "Ordalo.mdb");
        runScript(readFile(std::filesystem::path(ORDALO_SOURCE_DIR) / "tests" / "ordering" / "fixtures" / "local.sql"));
        dm.conOrdaloData.SetConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source= "
                                             + (m_dir / "Ordalo.mdb").string() + ";Persist Security Info=False");
        query.SetConnection(&dm.conOrdaloData);
    }

    bool exec(const std::string& sql) { return dm.ExecQuery(query, sql); }

    // The database file, for a connection of another program.
    std::filesystem::path file() const { return m_dir / "Ordalo.mdb"; }

    // The rows of a statement, each as its fields joined by "/", the rows
    // joined by blanks; "failed" when the statement did not open.
    std::string rows(const std::string& sql, std::initializer_list<const char*> fields)
    {
        if (!dm.OpenQuery(query, sql))
            return "failed";
        std::string text;
        for (query.First(); !query.Eof(); query.Next()) {
            std::string row;
            for (const char* field : fields)
                row += (row.empty() ? "" : "/") + query.FieldByName(field).AsString();
            text += (text.empty() ? "" : " ") + row;
        }
        return text;
    }

    // Every row of a statement, each as every column's value with its kind
    // (i whole number, f floating point, t text, NULL), the rows on lines;
    // "failed" when the statement did not open.
    std::string table(const std::string& sql)
    {
        if (!dm.OpenQuery(query, sql))
            return "failed";
        std::string text;
        for (query.First(); !query.Eof(); query.Next()) {
            for (const TField* field : query.Fields()) {
                const TVariant value = field->Value();
                if (value.IsNull())
                    text += "NULL";
                else
                    text += (value.IsInteger() ? "i" : value.IsFloat() ? "f" : "t") + value.AsString();
                text += '|';
            }
            text += '\n';
        }
        return text;
    }

    TdmOrdalo dm;
    TADOQuery query{"sqlOpen"};

private:
    void runScript(const std::string& script)
    {
        sqlite3* db = nullptr;
        sqlite3_open((m_dir / "Ordalo.mdb").c_str(), &db);
        char* message = nullptr;
        const int rc = sqlite3_exec(db, script.c_str(), nullptr, nullptr, &message);
        const std::string error = message ? message : "";
        sqlite3_free(message);
        sqlite3_close(db);
        if (script.empty() || rc != SQLITE_OK)
            throw std::runtime_error("fixture: " + error);
    }

    TempDir m_dir;
};

} // namespace ordalo::test
