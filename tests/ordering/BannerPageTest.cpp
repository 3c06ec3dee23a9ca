/*
 * Tests the banner helpers: BannerKind takes a path's kind from its last bytes, PictureBannerPage
 * and FlashBannerPage build the HTML that shows a picture or a Flash movie with every value
 * written as character references, and BannerPageAddress decides where a banner is opened from. A
 * banner that is already a web page opens at its own address. A picture or movie gets its page
 * written in CP949, with a closing CRLF, under a fixed name in the given folder. Anything that is
 * not a web address, or a page that cannot be written, yields no address and fills the error text.
 */
#include "foundation/Cp949.h"
#include "ordering/BannerPage.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace ordalo::test {
namespace {

// The kind is the last three bytes, not the text after the dot: "top.html" gives "TML", and the
// two-byte "ab" is kept whole. The Hangul cases are compared as the bytes given here, and "top.g한"
// gives G plus two bytes, so the cut is made on bytes rather than characters.
TEST(BannerPage, KindIsTheLastThreeBytesInCapitals)
{
    struct Case {
        const char* path;
        std::string kind;
    };
    const Case cases[] = {
        {"http://img.example/top.htm", "HTM"},
        {"top.HTM", "HTM"},
        {"top.Mht", "MHT"},
        {"top.html", "TML"},
        {"top.Swf", "SWF"},
        {"top.gif", "GIF"},
        {"ab", "AB"},
        {"배너", "\xE8\xB3\xCA"},
        {"top.g한", "G\xC7\xD1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BannerKind(c.path), c.kind) << c.path;
}

// Values from the mall's reply stay inside their attributes.
const std::string kHostilePicture = "http://img.example/top.gif?a=\"1\"&b=<x>";
const std::string kHostileLink = "http://mall.example/e.do?id=\"><script>alert(1)</script>&n=한";

TEST(BannerPage, PagesHoldTheValuesAsCharacterReferences)
{
    // Quotes, angle brackets and ampersands in both values become &quot;, &lt;, &gt; and &amp;,
    // while the Hangul of the link stays as text. The picture page's transition lasts 1, and the
    // width and height are written as given.
    EXPECT_EQ(
        PictureBannerPage(kHostilePicture, kHostileLink, 200, 60),
        "<html><body bgcolor=\"white\" text=\"black\" link=\"blue\" vlink=\"purple\" alink=\"red\" leftmargin=\"0\" "
        "marginwidth=\"0\" topmargin=\"0\" marginheight=\"0\"><p style=\"line-height:0%; margin:0;\"> <a "
        "href=\"http://mall.example/e.do?id=&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;&amp;n=한\"> <img "
        "src=\"http://img.example/top.gif?a=&quot;1&quot;&amp;b=&lt;x&gt;\" width=\"200\" height=\"60\" "
        "border=\"0\"></a></p></body><style>body{border:0}</style><meta http-equiv=\"Page-Enter\" "
        "content=\"revealTrans(Duration=1,Transition=23)\"></html>");
    // The Flash page builds its cab address from the second argument plus a fixed path, escapes
    // the movie address inside the movie param, and uses a transition of 3.
    EXPECT_EQ(
        FlashBannerPage("http://img.example/top.swf?q=\"x\"", "https://download.example", 200, 60),
        "<html><body bgcolor=\"white\" text=\"black\" link=\"blue\" vlink=\"purple\" alink=\"red\" leftmargin=\"0\" "
        "marginwidth=\"0\" topmargin=\"0\" marginheight=\"0\"><p><object "
        "classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\" "
        "codebase=\"https://download.example/pub/shockwave/cabs/flash/swflash.cab#version=6,0,29,0\" "
        "width=\"200\" height=\"60\"><param name=\"movie\" value=\"http://img.example/top.swf?q=&quot;x&quot;\">"
        "<param name=\"play\" value=\"true\"><param name=\"loop\" value=\"true\"><param name=\"quality\" "
        "value=\"high\"></object></p></body><style>body{border:0}</style><meta http-equiv=\"Page-Enter\" "
        "content=\"revealTrans(Duration=3,Transition=23)\"></html>");
}

// A link that is no web address (a script, a local file, another scheme)
// leaves the picture without one.
TEST(BannerPage, OnlyAWebAddressBecomesTheLink)
{
    // This is what every refused link must leave behind: an anchor with no href around the
    // picture.
    const std::string bare = "<p style=\"line-height:0%; margin:0;\"> <a> <img src=";
    const char* const links[] = {
        "",
        "javascript:fetch('file:///home/pharm/.config/Ordalo/ordalo.conf')",
        " javascript:alert(1)",
        "JAVASCRIPT:alert(1)",
        "file:///etc/passwd",
        "/home/pharm/.config/Ordalo/ordalo.conf",
        "data:text/html,<script>alert(1)</script>",
        "vbscript:msgbox(1)",
        "smb://server/share",
        "http:/mall.example/",
    };
    for (const char* link : links) {
        const std::string page = PictureBannerPage("http://img.example/top.gif", link, 200, 60);
        EXPECT_NE(page.find(bare), std::string::npos) << link << "\n" << page;
        // There is no href anywhere on the page, not only inside the anchor.
        EXPECT_EQ(page.find("href"), std::string::npos) << link;
    }
    // The scheme is matched in any letter case, while "http:/" with a single slash, above, is
    // refused.
    EXPECT_NE(PictureBannerPage("http://img.example/top.gif", "HTTPS://mall.example/e.do", 200, 60)
                  .find("<a href=\"HTTPS://mall.example/e.do\"> <img"),
              std::string::npos);
}

TEST(BannerPage, PagesAreWrittenUnderFixedNamesInTheProgramFolder)
{
    TempDir folder;
    // A page banner opens as it stands; nothing is written.
    const auto htm = BannerPageAddress("http://img.example/top.HTM", 200, 60, "", "", folder.path());
    ASSERT_TRUE(htm);
    EXPECT_EQ(htm->address, "http://img.example/top.HTM");
    EXPECT_FALSE(htm->pageFile);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));

    // The picture page replaces the one there, whatever its letter case.
    writeFile(folder / "ImgGr.htm", "old");
    // The file is compared with PictureBannerPage of the same two values, converted to CP949.
    const auto picture = BannerPageAddress(kHostilePicture, 200, 60, kHostileLink, "", folder.path());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->address, (folder / "ImgGr.htm").string());
    EXPECT_TRUE(picture->pageFile);
    EXPECT_EQ(readFile(folder / "ImgGr.htm"),
              Utf8ToCp949(PictureBannerPage(kHostilePicture, kHostileLink, 200, 60)) + "\r\n");

    // A Flash movie's page goes to the program folder too.
    const std::string movie = "https://img.example/top.swf";
    const auto flash = BannerPageAddress(movie, 200, 60, kHostileLink, "https://download.example", folder.path());
    ASSERT_TRUE(flash);
    EXPECT_EQ(flash->address, (folder / "imgCard.htm").string());
    EXPECT_TRUE(flash->pageFile);
    EXPECT_EQ(readFile(folder / "imgCard.htm"),
              Utf8ToCp949(FlashBannerPage(movie, "https://download.example", 200, 60)) + "\r\n");
    // There are exactly two files, because the old ImgGr.htm was overwritten rather than joined by
    // a second page.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2);

    // A page that cannot be written leaves the banner unshown.
    std::string error;
    // A folder that does not exist makes the write fail and fills the optional error text.
    EXPECT_FALSE(BannerPageAddress("http://img.example/top.gif", 200, 60, "", "", folder / "missing", &error));
    EXPECT_FALSE(error.empty());
    std::filesystem::create_directory(folder / "sub");
    // A directory named imgGr.htm, in another letter case, stands where the page would go, so
    // writing fails instead of making a second file beside it.
    std::filesystem::create_directory(folder / "sub" / "imgGr.htm");
    EXPECT_FALSE(BannerPageAddress("http://img.example/top.gif", 200, 60, "", "", folder / "sub"));
}

// A banner that is no web address (a local page or movie, a script, a path
// of the program folder) is not shown at all, and nothing is written.
TEST(BannerPage, ABannerOutsideTheWebShowsNothing)
{
    TempDir folder;
    TempDir elsewhere;
    writeFile(elsewhere / "page.htm", "<script>alert(1)</script>");
    const std::string paths[] = {
        (elsewhere / "page.htm").string(),
        "file://" + (elsewhere / "page.htm").string(),
        (elsewhere / "top.swf").string(),
        "javascript:alert(1)//.htm",
        "javascript:alert(1)//.gif",
        "top.gif",
        "imgGr.htm",
        "",
        " http://img.example/top.gif",
    };
    for (const std::string& path : paths) {
        std::string error;
        // Each one is refused with an error text, even though some end in .htm or .gif and a mall
        // link is given. The leading blank and the bare names are not web addresses either.
        EXPECT_FALSE(BannerPageAddress(path, 200, 60, "http://mall.example/", "", folder.path(), &error)) << path;
        EXPECT_FALSE(error.empty()) << path;
    }
    // Neither folder changes: nothing is written, and the local page is not copied.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(elsewhere.path()), {}), 1);
}

} // namespace
} // namespace ordalo::test
