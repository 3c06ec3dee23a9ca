#include "foundation/Cp949.h"
#include "ordering/LegalSiteAddress.h"
#include "support/MallServer.h"

#include <gtest/gtest.h>

namespace ordalo::test {
namespace {

TEST(LegalSiteAddress, ValuesArePercentEncodedOverTheirCp949Bytes)
{
    struct Case {
        const char* text;
        const char* encoded;
    };
    // Letters, digits and -._~ stay as they are, a blank becomes %20, and the Hangul name is
    // encoded byte by byte.
    const Case cases[] = {
        {"", ""},         {"Pharm-01._~", "Pharm-01._~"}, {"a b", "a%20b"}, {"&=#+%?/\"", "%26%3D%23%2B%25%3F%2F%22"},
        {"김", "%B1%E8"}, {"x@y.kr", "x%40y.kr"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PercentEncodedCp949(c.text), c.encoded) << c.text;

    EXPECT_EQ(LegalSiteUrl("https://legal.example", "id&x=1", "김 온누리", "", "mall.example"),
              "https://legal.example/index.asp?memberid=id%26x%3D1&membername=%B1%E8%20%BF%C2%B4%A9%B8%AE"
              "&memberemail=&s_value=#mall.example");
}

// The stand-in legal site reads the query as a web server does: every value
// arrives whole, in CP949, and no value adds or changes a key.
TEST(LegalSiteAddress, TheSiteReceivesEachValueWhole)
{
    MallServer mall(catalogueFixture());
    const std::string url =
        LegalSiteUrl(mall.url(), "pharm&s_value=x", "김 \"온누리\" & 약국", "a+b=c@x.kr", "mall.example");
    const std::size_t fragment = url.find('#');
    ASSERT_NE(fragment, std::string::npos);
    EXPECT_EQ(url.substr(fragment), "#mall.example");
    // Only the path and query are fetched, without the fragment, and the page is read back from
    // CP949.
    const std::string page = Cp949ToUtf8(mall.get(url.substr(mall.url().size(), fragment - mall.url().size())).body);
    // The "&s_value=x" inside the member id stays part of it, so s_value arrives empty.
    for (const char* cell :
         {"<td id=\"memberid\">pharm&amp;s_value=x</td>", "<td id=\"membername\">김 &quot;온누리&quot; &amp; 약국</td>",
          "<td id=\"memberemail\">a+b=c@x.kr</td>", "<td id=\"s_value\"></td>"})
        EXPECT_NE(page.find(cell), std::string::npos) << cell << "\n" << page;
}

} // namespace
} // namespace ordalo::test
