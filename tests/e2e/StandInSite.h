#pragma once

#include "foundation/MD_Const.h"
#include "support/FtpServer.h"
#include "support/MallServer.h"
#include "support/TempDir.h"
#include "tools/catalog/SampleCatalogue.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace ordalo::test {

// Everything the whole program runs against, on this machine only: a sample
// catalogue zipped, listed and signed by the file-server content tool and
// offered by a real FTP server on loopback; the stand-in mall serving the
// same catalogue to one pharmacy; the settings file naming both; a home, a
// settings folder and a runtime folder of the site's own (the desktop
// shortcut, the registry file and the running program's mark land there,
// never in the user's); and a program folder copied from the one the build
// lays out (build/program/).
//
// Made before the program's application object: the program reads its
// settings once, at their first use, from the environment this sets.
class StandInSite {
public:
    static constexpr const char* kUser = "pharm01";
    static constexpr const char* kPassword = "secret";

    // A catalogue of `masters` products, special prices running today.
    explicit StandInSite(int masters);
    ~StandInSite();
    StandInSite(const StandInSite&) = delete;
    StandInSite& operator=(const StandInSite&) = delete;

    MallServer& mall() { return *m_mall; }
    FtpServer& ftp() { return *m_ftp; }
    const tools::SampleCatalogueCounts& catalogue() const { return m_catalogue.counts(); }
    const std::filesystem::path& programDir() const { return m_programDir; }
    // The file server's folder: what the FTP server offers.
    std::filesystem::path servedDir() const { return m_root / "served"; }

    // The pharmacy's cart as the mall keeps it (its cart list), in the
    // mall's order.
    std::vector<TCart_Goods> mallCart() const;
    // The orders the mall took, one "goodsCd:qty,goodsCd:qty" line each.
    std::vector<std::string> mallOrders() const;

    // The rows of a query on the program folder's database, each row's
    // columns joined by ":", rows by "|".
    std::string databaseRows(const std::string& sql) const;

private:
    TempDir m_root;
    std::filesystem::path m_programDir;
    tools::SampleCatalogue m_catalogue;
    std::unique_ptr<MallServer> m_mall;
    std::unique_ptr<FtpServer> m_ftp;
};

} // namespace ordalo::test
