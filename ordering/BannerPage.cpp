#include "ordering/BannerPage.h"

#include "foundation/Cp949.h"
#include "foundation/FileNames.h"
#include "foundation/HtmlText.h"
#include "platform/system/AtomicFile.h"
#include "platform/system/HttpAddress.h"

namespace ordalo {
namespace {

// The frame both pages share around their paragraph.
std::string BannerFrame(const std::string& paragraph, int duration)
{
    return "<html><body bgcolor=\"white\" text=\"black\" link=\"blue\" vlink=\"purple\" alink=\"red\" "
           "leftmargin=\"0\" marginwidth=\"0\" topmargin=\"0\" marginheight=\"0\">"
        + paragraph
        + "</body><style>body{border:0}</style><meta http-equiv=\"Page-Enter\" content=\"revealTrans(Duration="
        + std::to_string(duration) + ",Transition=23)\"></html>";
}

std::string SizeAttributes(int width, int height)
{
    return " width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) + "\"";
}

} // namespace

std::string BannerKind(std::string_view path)
{
    const std::string bytes = Utf8ToCp949(path);
    std::string kind = bytes.substr(bytes.size() < 3 ? 0 : bytes.size() - 3);
    for (char& c : kind)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return kind;
}

std::string PictureBannerPage(std::string_view path, std::string_view bannerUrl, int width, int height)
{
    // A link to anything but a web page (a script, a local file) is left
    // out: the picture then shows without one.
    const std::string link = IsHttpAddress(bannerUrl) ? "<a href=\"" + HtmlText(bannerUrl) + "\">" : "<a>";
    return BannerFrame("<p style=\"line-height:0%; margin:0;\"> " + link + " <img src=\"" + HtmlText(path) + "\""
                           + SizeAttributes(width, height) + " border=\"0\"></a></p>",
                       1);
}

std::string FlashBannerPage(std::string_view path, std::string_view flashHost, int width, int height)
{
    return BannerFrame("<p><object classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\" codebase=\""
                           + HtmlText(flashHost) + "/pub/shockwave/cabs/flash/swflash.cab#version=6,0,29,0\""
                           + SizeAttributes(width, height) + "><param name=\"movie\" value=\"" + HtmlText(path)
                           + "\"><param name=\"play\" value=\"true\"><param name=\"loop\" value=\"true\">"
                             "<param name=\"quality\" value=\"high\"></object></p>",
                       3);
}

std::optional<BannerPageTarget> BannerPageAddress(const std::string& path, int width, int height,
                                                  const std::string& bannerUrl, const std::string& flashHost,
                                                  const std::filesystem::path& programDir, std::string* error)
{
    if (!IsHttpAddress(path)) {
        if (error)
            *error = "배너 주소가 웹 주소가 아닙니다.";
        return std::nullopt;
    }
    const std::string kind = BannerKind(path);
    if (kind == "HTM" || kind == "MHT")
        return BannerPageTarget{path, false};
    const bool flash = kind == "SWF";
    const std::string page =
        flash ? FlashBannerPage(path, flashHost, width, height) : PictureBannerPage(path, bannerUrl, width, height);
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::absolute(programDir, ec);
    if (ec) {
        if (error)
            *error = ec.message();
        return std::nullopt;
    }
    const std::filesystem::path file = FileInFolder(folder, flash ? "imgCard.htm" : "imgGr.htm");
    if (!WriteFileAtomically(file, Utf8ToCp949(page) + "\r\n", 0644, error))
        return std::nullopt;
    return BannerPageTarget{file.string(), true};
}

} // namespace ordalo
