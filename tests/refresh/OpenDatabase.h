#pragma once

#include "support/TempDir.h"

#include <string>
#include <vector>

struct sqlite3;

namespace ordalo::test {

// A fresh local database ("Ordalo.mdb" made from the delivered schema) in a
// temporary folder that also takes the catalogue text files, open on one
// connection as the data module keeps it.
class OpenDatabase {
public:
    OpenDatabase();
    ~OpenDatabase();
    OpenDatabase(const OpenDatabase&) = delete;
    OpenDatabase& operator=(const OpenDatabase&) = delete;

    sqlite3* handle() const { return m_db; }
    const std::filesystem::path& folder() const { return m_dir.path(); }
    std::filesystem::path databaseFile() const { return m_dir / "Ordalo.mdb"; }

    // Runs one statement as ExecQuery does: true when it ran.
    bool exec(const std::string& sql);
    // The rows of a query, each as its values joined by '|' (NULL for no value).
    std::vector<std::string> rows(const std::string& sql);
    // The number of rows of a table.
    int count(const std::string& table);
    // Writes a catalogue text file into the folder, converted to CP949.
    void writeCatalogueFile(const std::string& name, const std::string& utf8) const;

private:
    TempDir m_dir;
    sqlite3* m_db = nullptr;
};

} // namespace ordalo::test
