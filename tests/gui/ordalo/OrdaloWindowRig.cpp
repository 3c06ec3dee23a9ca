/*
 * Builds the main window inside a throwaway program folder and takes it down again. The
 * constructor creates the folder, makes the local database file from the schema, copies in the
 * sample picture, and makes the folder the current directory. It then clears the shared records,
 * creates the data module, creates the window and runs the window's creation handler. The
 * destructor undoes this in the opposite order. exec and rows open a connection of their own on
 * each call.
 */
#include "OrdaloWindowRig.h"

#include "foundation/DM_CommDB.h"
#include "foundation/MD_Const.h"
#include "support/LocalDatabase.h"

#include <sqlite3.h>

#include <stdexcept>

namespace ordalo::test {
namespace {

// Owns one connection, opened on construction and closed on destruction; a failed open throws.
struct Database {
    explicit Database(const std::filesystem::path& file)
    {
        if (sqlite3_open(file.c_str(), &db) != SQLITE_OK)
            throw std::runtime_error("cannot open " + file.string());
        // Waits up to two seconds on a locked file instead of failing at once.
        sqlite3_busy_timeout(db, 2000);
    }
    ~Database() { sqlite3_close(db); }
    sqlite3* db = nullptr;
};

} // namespace

// An empty folderName uses the temporary folder itself; otherwise a subfolder of it. The previous
// directory is saved before it is changed.
OrdaloWindowRig::OrdaloWindowRig(const std::string& folderName)
    : m_programDir(folderName.empty() ? m_dir.path() : m_dir / folderName)
    , m_previousDir(std::filesystem::current_path())
{
    std::filesystem::create_directories(m_programDir);
    makeLocalDatabase(database());
    std::filesystem::copy_file(std::filesystem::path(ORDALO_PROGRAM_DIR) / "sample.jpg", m_programDir / "sample.jpg");
    // From here on, relative paths resolve in the program folder.
    std::filesystem::current_path(m_programDir);
    UserChk = {};
    CartGoods = {};
    CartResult = {};
    GoodsList = {};
    DebugMode = false;
    dmOrdalo = new TdmOrdalo();
    m_form = std::make_unique<TfrmOrdalo>();
    m_form->DoCreate();
}

OrdaloWindowRig::~OrdaloWindowRig()
{
    // The window goes first, then the data module, and the old directory comes back last.
    m_form.reset();
    delete dmOrdalo;
    dmOrdalo = nullptr;
    std::filesystem::current_path(m_previousDir);
}

void OrdaloWindowRig::exec(const std::string& sql) const
{
    Database database(this->database());
    char* message = nullptr;
    const int rc = sqlite3_exec(database.db, sql.c_str(), nullptr, nullptr, &message);
    // The message is copied before sqlite3_free releases it, and any code other than SQLITE_OK
    // throws with it.
    const std::string error = message ? message : "";
    sqlite3_free(message);
    if (rc != SQLITE_OK)
        throw std::runtime_error(error);
}

std::string OrdaloWindowRig::rows(const std::string& sql) const
{
    return queryRows(database(), sql);
}

} // namespace ordalo::test
