// The banner page the program writes from the login reply's banner path and
// link: the input before its first form feed is the link (none without a
// form feed), the rest the path. Whatever they hold, the page keeps the
// shape of its template (no value adds a tag, an attribute or a quote), the
// link is there only as a web address, and only a web address is shown at
// all, as a page of the mall or a page written into the program folder.

#include "foundation/HtmlText.h"
#include "fuzz/FuzzInput.h"
#include "ordering/BannerPage.h"
#include "platform/system/HttpAddress.h"

#include <algorithm>

namespace {

using ordalo::fuzz::Require;

// The characters that could end a value or start markup.
struct Shape {
    long tags, ends, quotes;
    explicit Shape(const std::string& page)
        : tags(std::count(page.begin(), page.end(), '<'))
        , ends(std::count(page.begin(), page.end(), '>'))
        , quotes(std::count(page.begin(), page.end(), '"'))
    {
    }
    bool operator==(const Shape&) const = default;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const ordalo::fuzz::SplitInput input = ordalo::fuzz::SplitAtFormFeed(ordalo::fuzz::InputText(data, size));
    const std::string link(input.first.value_or(""));
    const std::string path(input.second);
    const bool webLink = ordalo::IsHttpAddress(link);

    const std::string picture = ordalo::PictureBannerPage(path, link, 200, 60);
    const std::string plain = ordalo::PictureBannerPage("http://a/", webLink ? "http://a/" : "", 200, 60);
    Require(Shape(picture) == Shape(plain), "a value changed the picture page's markup");
    Require((picture.find(" href=\"" + ordalo::HtmlText(link) + "\"") != std::string::npos) == webLink,
            "the picture page links to what is no web address, or leaves out a web address");
    Require(Shape(ordalo::FlashBannerPage(path, "https://download.example", 200, 60))
                == Shape(ordalo::FlashBannerPage("http://a/", "https://download.example", 200, 60)),
            "a value changed the Flash page's markup");
    Require(ordalo::BannerKind(path).size() <= 3, "a kind longer than three bytes");

    const std::filesystem::path folder = ordalo::fuzz::ScratchFolder();
    const auto target = ordalo::BannerPageAddress(path, 200, 60, link, "https://download.example", folder);
    Require(!target || ordalo::IsHttpAddress(path), "a banner that is no web address is shown");
    if (target && target->pageFile) {
        Require(target->address == (folder / "imgGr.htm").string()
                    || target->address == (folder / "imgCard.htm").string(),
                "a page written elsewhere than under its fixed name");
    } else if (target) {
        Require(target->address == path, "a page banner opens elsewhere than at its path");
    }
    return 0;
}
