/*
 * Forwards the window's file-server calls to a single FileServerUpdate, made on first use from the
 * site settings and the window's FTP and unzip components. The environment handed to it lets it
 * unzip through Zip1, close the window and end the application.
 */
#include "gui/ordalo/Ordalo.h"

#include "foundation/MD_Const.h"
#include "foundation/SiteSettings.h"
#include "platform/app/TApplication.h"
#include "platform/ftp/TNMFTP.h"
#include "refresh/FileServerUpdate.h"
#include "refresh/UnzipFile.h"

ordalo::FileServerUpdate& TfrmOrdalo::FileServer()
{
    return FileServer(ordalo::siteSettings());
}

ordalo::FileServerUpdate& TfrmOrdalo::FileServer(const ordalo::SiteSettings& site)
{
    // Made once: later calls return the same object, so the settings of the first call hold even
    // when another SiteSettings is passed.
    if (!m_fileServer) {
        auto environment = ordalo::FileServerUpdate::ProgramEnvironment();
        environment.UnzipFile = [this](const std::string& zipFileName, const std::string& extractDir) {
            ordalo::FileServerUpdate::Unpacked unpacked;
            // UnzipFile writes the count of failed entries through the pointer, and its return
            // value becomes the unpacked count.
            unpacked.count = UnzipFile(*Zip1, zipFileName, extractDir, true, &unpacked.failed);
            return unpacked;
        };
        environment.Close = [this] { close(); };
        environment.Terminate = [] {
            // With no Application object, Terminate does nothing.
            if (Application)
                Application->Terminate();
        };
        m_fileServer = std::make_unique<ordalo::FileServerUpdate>(*NMFTP1, ordalo::FileServerUpdate::SettingsFrom(site),
                                                                  std::move(environment));
    }
    return *m_fileServer;
}

bool TfrmOrdalo::ConnectFtp()
{
    return FileServer().ConnectFtp();
}

int TfrmOrdalo::UpdateProductData()
{
    return FileServer().UpdateProductData();
}

void TfrmOrdalo::RunUpdater()
{
    FileServer().RunUpdater();
}

void TfrmOrdalo::NMFTP1PacketRecvd(std::int64_t Total, std::int64_t Received)
{
    // The FTP component's progress goes to the same object, which is made here if no call came
    // before.
    FileServer().NMFTP1PacketRecvd(Total, Received);
}
