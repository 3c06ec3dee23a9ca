#pragma once

#include "support/FtpServer.h"
#include "support/MallServer.h"
#include "tools/catalog/SampleCatalogue.h"

#include <filesystem>
#include <string>

namespace ordalo::test {

// What every main window test of this program runs against, laid out once
// before the first test (the site settings are read once per run): the
// stand-in mall and a real FTP server offering the sample catalogue signed
// with a test key, the site settings naming both, and a home folder of its
// own, so that the desktop shortcut the first showing makes lands in a
// temporary desktop.
struct StartUpServers {
    static constexpr const char* kUser = "pharm01";
    static constexpr const char* kPassword = "secret";
    // The outside sites' settings; the image host is the mall itself.
    static constexpr const char* kAgentUrl = "https://agent.example";
    static constexpr const char* kLegalUrl = "https://legal.example";
    static constexpr const char* kMallDomain = "mall.example";
    static constexpr const char* kFlashHost = "https://flash.example";

    MallServer& mall;
    FtpServer& ftp;
    const tools::SampleCatalogueCounts& catalogue;
    std::filesystem::path desktop;
    // The unzip library as the build lays it into the program folder.
    std::filesystem::path unzipLibrary;
};

// Valid while the tests run.
StartUpServers& startUpServers();

} // namespace ordalo::test
