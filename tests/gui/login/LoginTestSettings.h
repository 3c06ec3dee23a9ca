#pragma once

// The site settings every login window test runs with (laid out before the
// first test, see LoginTestSettings.cpp).
namespace ordalo::test {

inline constexpr const char* kTestMallUrl = "http://mall.test:8080";
inline constexpr const char* kTestAgentUrl = "https://agent.test";
inline constexpr const char* kTestHelpPhone = "1588-0000";

} // namespace ordalo::test
