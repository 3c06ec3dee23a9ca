#pragma once

#include "gui/ordalo/Ordalo.h"
#include "support/TempDir.h"

#include <filesystem>
#include <memory>
#include <string>

namespace ordalo::test {

// The main window as the program block makes it, in a program folder of its
// own holding what an install holds (a fresh local database made from the
// schema, the login window's picture), the folder current while the rig
// lives, the data module first, then the window (its creation handler has
// run). The records the window shares with the program start empty.
// The program folder is a fresh folder, or a folder of the given name in it.
class OrdaloWindowRig {
public:
    explicit OrdaloWindowRig(const std::string& folderName = {});
    ~OrdaloWindowRig();
    OrdaloWindowRig(const OrdaloWindowRig&) = delete;
    OrdaloWindowRig& operator=(const OrdaloWindowRig&) = delete;

    TfrmOrdalo& form() { return *m_form; }
    const std::filesystem::path& programDir() const { return m_programDir; }
    std::filesystem::path database() const { return m_programDir / "Ordalo.mdb"; }

    // Runs statements on the database file through a connection of its own.
    void exec(const std::string& sql) const;
    // The rows of a query, each row's columns joined by ":", rows by "|".
    std::string rows(const std::string& sql) const;

private:
    TempDir m_dir;
    std::filesystem::path m_programDir;
    std::filesystem::path m_previousDir;
    std::unique_ptr<TfrmOrdalo> m_form;
};

} // namespace ordalo::test
