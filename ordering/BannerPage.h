#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ordalo {

// The banner of the top bar, named by the mall's login reply: a page, a
// picture or a Flash movie at `path`, and the page a click on it opens.

// The banner's kind: the last three bytes of the CP949 form of path, the
// letters a to z in capitals ("HTM", "MHT", "SWF", "GIF", ...).
std::string BannerKind(std::string_view path);

// The one-line pages (without a line end) that show a picture banner as a
// link to bannerUrl, and a Flash banner with the player from flashHost (the
// vendor's download host with its scheme). In attribute values, "&", "<",
// ">" and '"' stand as character references. A bannerUrl that is no http or
// https address (IsHttpAddress) is left out: the link's anchor then has no
// address.
std::string PictureBannerPage(std::string_view path, std::string_view bannerUrl, int width, int height);
std::string FlashBannerPage(std::string_view path, std::string_view flashHost, int width, int height);

// What the banner pane opens: the mall's page, or a page file the program
// wrote.
struct BannerPageTarget {
    std::string address; // the web address, or the page file's absolute path
    bool pageFile = false;
};

// What the banner pane opens for the banner at path: path itself when it is
// a page ("HTM", "MHT"); otherwise the page written for it into the program
// folder, in CP949 with a CR LF, under a fixed name ("imgCard.htm" for a
// Flash movie, "imgGr.htm" for a picture) whatever the path holds, replacing
// the file there. Nothing when path is no http or https address (a local
// file, a script) or that file cannot be written: the banner then stays
// unshown; error (when given) says why.
std::optional<BannerPageTarget> BannerPageAddress(const std::string& path, int width, int height,
                                                  const std::string& bannerUrl, const std::string& flashHost,
                                                  const std::filesystem::path& programDir,
                                                  std::string* error = nullptr);

} // namespace ordalo
