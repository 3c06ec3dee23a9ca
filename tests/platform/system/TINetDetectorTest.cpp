#include "platform/system/TINetDetector.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace ordalo;

TEST(OnlineCheck, OnlyAddressesOtherThanLoopbackCountAsOnline)
{
    struct Case { const char* host; bool online; };
    const Case cases[] = {
        {"127.0.0.1", false},
        {"::1", false},
        {"localhost", false},
        {"", false},
        {"127.0.1.1", true},  // not the loopback address the test names
        {"192.0.2.7", true},
        {"2001:db8::7", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HostResolvesOffLoopback(c.host), c.online) << c.host;
}

TEST(TINetDetector, AnswersAtOnceAndPollsEverySecondByDefault)
{
    TINetDetector detector(nullptr, [] { return true; });
    EXPECT_TRUE(detector.Enabled());
    EXPECT_EQ(detector.Interval(), 1000);
    EXPECT_TRUE(detector.Online());
}

TEST(TINetDetector, FollowsTheCheckOnItsTimerWhileEnabled)
{
    bool network = false;
    TINetDetector detector(nullptr, [&network] { return network; });
    detector.setInterval(5);
    QSignalSpy changes(&detector, &TINetDetector::onlineChanged);
    EXPECT_FALSE(detector.Online());

    network = true;
    QTRY_VERIFY_WITH_TIMEOUT(detector.Online(), 10000);
    network = false;
    QTRY_VERIFY_WITH_TIMEOUT(!detector.Online(), 10000);
    ASSERT_EQ(changes.count(), 2);
    EXPECT_TRUE(changes.at(0).at(0).toBool());
    EXPECT_FALSE(changes.at(1).at(0).toBool());

    detector.setEnabled(false);
    network = true;
    QTest::qWait(50);
    EXPECT_FALSE(detector.Online());
    detector.setEnabled(true);
    EXPECT_TRUE(detector.Online());
}
