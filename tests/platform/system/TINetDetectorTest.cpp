#include "platform/system/TINetDetector.h"
#include "support/Wait.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <algorithm>
#include <net/if.h>
#include <string>
#include <vector>

using namespace ordalo;

namespace {

constexpr unsigned kUpRunning = IFF_UP | IFF_RUNNING;
const NetInterface kLoopback{"lo", kUpRunning | IFF_LOOPBACK, "127.0.0.1"};

struct OnlineCase {
    const char* name;
    std::vector<std::string> hostAddresses;
    std::vector<NetInterface> interfaces;
    bool online;
};

} // namespace

TEST(OnlineCheck, HostNameOffLoopbackOrAnInterfaceUpWithAnAddress)
{
    const OnlineCase cases[] = {
        {"NothingAnswers", {}, {}, false},
        {"OnlyLoopback", {"127.0.0.1", "::1"}, {kLoopback, {"lo", kUpRunning | IFF_LOOPBACK, "::1"}}, false},
        {"HostNameOffLoopback", {"192.0.2.7"}, {kLoopback}, true},
        {"HostNameOnOtherLoopbackAddress", {"127.0.1.1"}, {kLoopback}, true},
        {"HostNameIPv6", {"::1", "2001:db8::7"}, {}, true},
        {"HostNameNotAnAddress", {"vm"}, {}, false},
        {"HostNameOnLoopbackButCableIn", {"127.0.0.1"}, {kLoopback, {"eth0", kUpRunning, "192.0.2.2"}}, true},
        {"UnresolvedNameButCableIn", {}, {{"eth0", kUpRunning, ""}, {"eth0", kUpRunning, "fd00::2"}}, true},
        {"InterfaceWithoutAddress", {"127.0.0.1"}, {kLoopback, {"eth0", kUpRunning, ""}}, false},
        {"InterfaceUpWithoutCarrier", {"127.0.0.1"}, {kLoopback, {"eth0", IFF_UP, "192.0.2.2"}}, false},
        {"InterfaceRunningButDown", {"127.0.0.1"}, {kLoopback, {"eth0", IFF_RUNNING, "192.0.2.2"}}, false},
        {"OtherLoopbackInterface", {"127.0.0.1"}, {{"lo1", kUpRunning | IFF_LOOPBACK, "10.0.0.1"}}, false},
    };
    for (const OnlineCase& c : cases) {
        const OnlineAnswers answers{[&] { return c.hostAddresses; }, [&] { return c.interfaces; }};
        EXPECT_EQ(IsOnlineBy(answers), c.online) << c.name;
    }
}

// The system's own answers: what the resolver and the interface list give.
TEST(OnlineCheck, SystemAnswers)
{
    EXPECT_EQ(HostAddresses("192.0.2.7"), std::vector<std::string>{"192.0.2.7"});
    EXPECT_EQ(HostAddresses("2001:db8::7"), std::vector<std::string>{"2001:db8::7"});
    EXPECT_TRUE(HostAddresses("").empty());
    for (const std::string& address : HostAddresses("localhost"))
        EXPECT_TRUE(address == "127.0.0.1" || address == "::1") << address;

    const std::vector<NetInterface> interfaces = SystemOnlineAnswers().interfaces();
    EXPECT_TRUE(std::any_of(interfaces.begin(), interfaces.end(), [](const NetInterface& i) {
        return (i.flags & IFF_LOOPBACK) && (i.address == "127.0.0.1" || i.address == "::1");
    }));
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
    ASSERT_TRUE(test::WaitUntil([&] { return detector.Online(); }));
    network = false;
    ASSERT_TRUE(test::WaitUntil([&] { return !detector.Online(); }));
    ASSERT_EQ(changes.count(), 2);
    EXPECT_TRUE(changes.at(0).at(0).toBool());
    EXPECT_FALSE(changes.at(1).at(0).toBool());

    detector.setEnabled(false);
    network = true;
    // Past the time its next poll would have come.
    ASSERT_TRUE(test::WaitPastTimers(detector.Interval()));
    EXPECT_FALSE(detector.Online());
    detector.setEnabled(true);
    EXPECT_TRUE(detector.Online());
}
