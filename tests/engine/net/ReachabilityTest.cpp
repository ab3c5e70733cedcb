/*
 * Checks how a list of interface addresses is reduced to one reachability value, and how a forced
 * value replaces the live one. The first test passes hand-made lists to classify, so it needs no
 * particular network. The second compares current() with the machine's own classification, before
 * and after forcing each state.
 */
#include <gtest/gtest.h>
#include <net/if.h>
#include <sys/socket.h>

#include "engine/net/Reachability.h"

namespace lt {
namespace {

// Both flags are needed for an interface to count; the unplugged cable row has IFF_UP alone and is
// not reachable.
constexpr unsigned kUp = IFF_UP | IFF_RUNNING;

TEST(Reachability, ClassifiesInterfaces) {
    using A = NetworkInterfaceAddress;
    // Each address gives name, flags, family and whether it is link-local. The name matters too:
    // docker0 and eth0 carry the same flags here, yet only eth0 counts.
    struct Case {
        const char* name;
        std::vector<A> addresses;
        NetworkReachability expected;
    } cases[] = {
        {"nothing", {}, NetworkReachability::NotReachable},
        {"loopback only", {{"lo", kUp | IFF_LOOPBACK, AF_INET, false}}, NetworkReachability::NotReachable},
        {"wired", {{"lo", kUp | IFF_LOOPBACK, AF_INET, false}, {"eth0", kUp, AF_INET, false}},
         NetworkReachability::ReachableViaLocalArea},
        {"wifi over ipv6", {{"wlan0", kUp, AF_INET6, false}}, NetworkReachability::ReachableViaLocalArea},
        {"cable unplugged", {{"eth0", IFF_UP, AF_INET, false}}, NetworkReachability::NotReachable},
        {"link-local only", {{"eth0", kUp, AF_INET6, true}}, NetworkReachability::NotReachable},
        {"container bridge", {{"docker0", kUp, AF_INET, false}}, NetworkReachability::NotReachable},
        {"cellular", {{"rmnet_data0", kUp, AF_INET, false}}, NetworkReachability::ReachableViaCarrier},
        {"cellular and wifi prefers wifi",
         {{"wwan0", kUp, AF_INET, false}, {"wlan0", kUp, AF_INET, false}},
         NetworkReachability::ReachableViaLocalArea},
    };
    for (const auto& c : cases) EXPECT_EQ(Reachability::classify(c.addresses), c.expected) << c.name;
}

TEST(Reachability, OverrideWinsOverTheSystem) {
    // Taken from the host, so the test holds with or without a network.
    const auto live = Reachability::classify(Reachability::systemAddresses());
    EXPECT_EQ(Reachability::current(), live);
    Reachability::setOverride(ReachabilityOverride::ForceNotReachable);
    EXPECT_EQ(Reachability::current(), NetworkReachability::NotReachable);
    Reachability::setOverride(ReachabilityOverride::ForceReachable);
    EXPECT_EQ(Reachability::current(), NetworkReachability::ReachableViaLocalArea);
    // The override is set through static calls and outlives this test, so it must be cleared or
    // later users of current() would get the forced value.
    Reachability::setOverride(ReachabilityOverride::None);
    EXPECT_EQ(Reachability::current(), live);
}

} // namespace
} // namespace lt
