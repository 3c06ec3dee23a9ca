#pragma once

// The site settings every login window test runs with (written by the test
// program's main before anything reads them).
namespace ordalo::test {

inline constexpr const char* kTestMallUrl = "http://mall.test:8080";
inline constexpr const char* kTestAgentUrl = "https://agent.test";
inline constexpr const char* kTestHelpPhone = "1588-0000";

} // namespace ordalo::test
