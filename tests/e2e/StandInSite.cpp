#include "StandInSite.h"

#include "mall/MallPath.h"
#include "mall/MallReply.h"
#include "support/FileServerContent.h"
#include "support/LocalDatabase.h"

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace ordalo::test {
namespace {

const char* const kFtpUser = "ordalo";
const char* const kFtpPassword = "ftp-secret";

// Today's date by the system clock, floored to whole days, so the catalogue's special prices cover
// the day the run happens.
std::chrono::year_month_day today()
{
    return std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()));
}

// A folder only its owner may enter, as settings and runtime folders are.
void makePrivateFolder(const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder);
    // Replaces the folder's permission bits outright, so group and others are left with no access
    // at all.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
}

} // namespace

// Members start in declaration order, so m_root exists before m_programDir and every path below is
// built on it; the fixed seed gives the same catalogue for the same count of masters.
StandInSite::StandInSite(int masters)
    : m_programDir(m_root / "program")
    , m_catalogue({.masters = masters, .seed = 7, .today = today()})
{
    std::string error;
    if (!m_catalogue.write(m_root / "catalog", error))
        throw std::runtime_error(error);
    // The key returned here goes into the settings file beside the FTP details, so the program can
    // check the signed listing it downloads.
    const std::string publicKey = layOutFileServer(m_root / "catalog", m_root / "served", m_root / "keys");
    MallServer::Options options(m_root / "catalog");
    options.user = kUser;
    options.password = kPassword;
    m_mall = std::make_unique<MallServer>(options);
    m_ftp = std::make_unique<FtpServer>(m_root / "served", kFtpUser, kFtpPassword);

    // The program runs from a copy, so the database it changes stays inside the site's temporary
    // root.
    std::filesystem::copy(ORDALO_PROGRAM_DIR, m_programDir, std::filesystem::copy_options::recursive);

    const std::filesystem::path config = m_root / "config";
    makePrivateFolder(config / "Ordalo");
    const std::filesystem::path conf = config / "Ordalo/ordalo.conf";
    // The buy button's picture comes from the image host: the mall itself.
    writeFile(conf,
              "[Site]\nMallUrl=" + m_mall->url() + "\nImageUrl=" + m_mall->url()
                  + "\nFtpHost=127.0.0.1\nFtpPort=" + std::to_string(m_ftp->port()) + "\nFtpUser=" + kFtpUser
                  + "\nFtpPassword=" + kFtpPassword + "\nFilePublicKey=" + publicKey + "\n");
    // Owner read and write only, since the file carries the FTP login.
    std::filesystem::permissions(conf, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::filesystem::create_directories(m_root / "home/Desktop");
    // setenv changes the whole process, so the program made after this reads its settings, runtime
    // mark and desktop from the site's folders.
    makePrivateFolder(m_root / "run");
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (m_root / "run").c_str(), 1);
    ::setenv("HOME", (m_root / "home").c_str(), 1);
}

StandInSite::~StandInSite() = default;

std::vector<TCart_Goods> StandInSite::mallCart() const
{
    // Kept while the reader reads the reply where it lies.
    const MallServer::Answer answer = m_mall->post(CartListPath(), m_mall->signIn());
    if (answer.status != 200)
        throw std::runtime_error("the stand-in mall did not give its cart list");
    std::vector<TCart_Goods> lines;
    CartListReply reply(answer.body);
    while (auto line = reply.next())
        lines.push_back(*line);
    return lines;
}

std::vector<std::string> StandInSite::mallOrders() const
{
    std::vector<std::string> orders;
    std::istringstream list(m_mall->get("/test/orders").body);
    // Keeps each line's text after its first tab; a line with no tab is kept whole, because npos +
    // 1 wraps to 0.
    for (std::string line; std::getline(list, line);)
        orders.push_back(line.substr(line.find('\t') + 1));
    return orders;
}

std::string StandInSite::databaseRows(const std::string& sql) const
{
    // Queries the copy in the program folder, the database the run itself changed.
    return queryRows(m_programDir / "Ordalo.mdb", sql);
}

} // namespace ordalo::test
