// The program started as a pharmacist starts it, in a process of its own:
//
//   signed_in_start FILE
//
// runs the program block in the folder that is current, signs in as the
// stand-in site's pharmacy (the site's settings come from the environment),
// and once the start-up has ended writes the catalogue it shows into FILE:
// for every catalogue table, and for the suppliers' ticks, one line
// "<table> <rows> <digest of its rows in order>". Then the program is closed
// as the pharmacist closes it. Exits with 0 when the start-up reached its
// end and the catalogue was written.

#include "e2e/PharmacistSteps.h"
#include "e2e/ProgramRun.h"
#include "foundation/MD_Const.h"
#include "platform/app/TestBoxes.h"
#include "refresh/CatalogueImport.h"
#include "support/HeadlessEnvironment.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// FNV-1a, 64 bits: enough to tell two tables apart.
void digest(std::uint64_t& hash, std::string_view bytes)
{
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
}

// "<table> <rows> <digest>" of the table's rows ordered by every column.
std::string tableLine(sqlite3* db, const std::string& table)
{
    sqlite3_stmt* statement = nullptr;
    int columns = 0;
    if (sqlite3_prepare_v2(db, ("SELECT * FROM " + table).c_str(), -1, &statement, nullptr) == SQLITE_OK)
        columns = sqlite3_column_count(statement);
    sqlite3_finalize(statement);
    std::string sql = "SELECT * FROM " + table;
    for (int i = 1; i <= columns; ++i)
        sql += (i == 1 ? " ORDER BY " : ", ") + std::to_string(i);
    long rows = 0;
    std::uint64_t hash = 14695981039346656037ull;
    if (columns > 0 && sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            ++rows;
            for (int i = 0; i < columns; ++i) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
                digest(hash, text ? std::string_view(text) : std::string_view("\\N"));
                digest(hash, std::string_view(i + 1 < columns ? "\t" : "\n", 1));
            }
        }
    }
    sqlite3_finalize(statement);
    char line[160];
    std::snprintf(line, sizeof line, " %ld %016llx\n", rows, static_cast<unsigned long long>(hash));
    return table + line;
}

bool writeCatalogue(const std::filesystem::path& database, const std::filesystem::path& file)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    std::vector<std::string> tables(ordalo::kCatalogueTables.begin(), ordalo::kCatalogueTables.end());
    tables.push_back("Seller_Chk");
    std::string text;
    for (const std::string& table : tables)
        text += tableLine(db, table);
    sqlite3_close(db);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out.flush());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: signed_in_start FILE\n", stderr);
        return 2;
    }
    const std::filesystem::path file = std::filesystem::absolute(argv[1]);
    ordalo::test::PrepareHeadlessEnvironment();
    // The exit question is answered yes; a failed run tells its boxes.
    TestBoxes boxes;
    bool written = false;
    ordalo::test::ProgramScript script;
    script.atLogin = ordalo::test::signIn;
    script.afterStartUp = [&](TfrmOrdalo&) {
        written = writeCatalogue(std::filesystem::path(DBDir) / ordalo::kDatabaseFile, file);
    };
    const ordalo::test::ProgramRun run = ordalo::test::runProgram(script);
    if (run.status == 0 && run.startedUp && written && run.failures.empty())
        return 0;
    for (const ShownBox& box : boxes.Shown)
        std::fprintf(stderr, "box: %s: %s\n", box.caption.c_str(), box.text.c_str());
    for (const std::string& failure : run.failures)
        std::fprintf(stderr, "failure: %s\n", failure.c_str());
    return 1;
}
