#include "foundation/RequiredSetting.h"
#include "support/ScopedScreenHooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ordalo::test {
namespace {

// A setting that holds an address is handed out as it stands; an empty one
// gives nothing, and the user is told which setting of the file is missing.
TEST(RequiredSiteValue, AnEmptySettingIsNamedToTheUser)
{
    ScopedScreenHooks hooks;
    std::vector<std::string> shown;
    hooks->showMessage = [&](const std::string& text) { shown.push_back(text); };
    SiteSettings settings;
    settings.apply("[Site]\nAgentUrl=https://agent.example\nLegalUrl=\n");

    EXPECT_EQ(RequiredSiteValue(SiteSettings::Key::AgentUrl, settings), "https://agent.example");
    EXPECT_TRUE(shown.empty());

    for (const SiteSettings::Key key : {SiteSettings::Key::LegalUrl, SiteSettings::Key::MallUrl}) {
        shown.clear();
        EXPECT_FALSE(RequiredSiteValue(key, settings));
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NE(shown[0].find(SiteSettings::name(key)), std::string::npos) << shown[0];
    }
}

} // namespace
} // namespace ordalo::test
