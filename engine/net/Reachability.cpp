/*
 * Answers whether the machine has a usable network link. A process-wide atomic override decides
 * when set; otherwise the system's interface addresses are copied into plain records and
 * classified by flags, family and name. classify() depends only on the list it is given, so it can
 * be run on made-up interfaces.
 */
#include "engine/net/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <string_view>

namespace lt {
namespace {

std::atomic<ReachabilityOverride> gOverride{ReachabilityOverride::None};

bool startsWithAny(std::string_view name, std::initializer_list<std::string_view> prefixes) {
    // substr() clamps to the name's length, so a name shorter than the prefix simply compares
    // unequal.
    for (const auto p : prefixes)
        if (name.substr(0, p.size()) == p) return true;
    return false;
}

} // namespace

void Reachability::setOverride(ReachabilityOverride value) { gOverride.store(value); }

ReachabilityOverride Reachability::currentOverride() { return gOverride.load(); }

NetworkReachability Reachability::current() {
    switch (gOverride.load()) {
    case ReachabilityOverride::ForceNotReachable: return NetworkReachability::NotReachable;
    case ReachabilityOverride::ForceReachable: return NetworkReachability::ReachableViaLocalArea;
    case ReachabilityOverride::None: break;
    }
    return classify(systemAddresses());
}

NetworkReachability Reachability::classify(const std::vector<NetworkInterfaceAddress>& addresses) {
    bool carrier = false;
    for (const auto& a : addresses) {
        const unsigned needed = IFF_UP | IFF_RUNNING;
        // Comparing with the whole mask demands both bits; IFF_UP without IFF_RUNNING is not
        // enough.
        if ((a.flags & needed) != needed || (a.flags & IFF_LOOPBACK) || a.linkLocal) continue;
        if (a.family != AF_INET && a.family != AF_INET6) continue;
        // Container and VM bridges are up without any way out of the machine.
        if (startsWithAny(a.name, {"docker", "veth", "virbr", "lxcbr"})) continue;
        // "v4-rmnet" needs its own entry because "v4-rmnet0" does not start with "rmnet".
        if (startsWithAny(a.name, {"wwan", "rmnet", "ppp", "ccmni", "pdp", "v4-rmnet"})) {
            // Only remembered, since a later interface may win: rmnet0 followed by wlan0 gives the
            // local area.
            carrier = true;
            continue;
        }
        return NetworkReachability::ReachableViaLocalArea;
    }
    return carrier ? NetworkReachability::ReachableViaCarrier : NetworkReachability::NotReachable;
}

std::vector<NetworkInterfaceAddress> Reachability::systemAddresses() {
    std::vector<NetworkInterfaceAddress> out;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return out;
    for (const ifaddrs* it = list; it; it = it->ifa_next) {
        // getifaddrs() may list an interface that has no address.
        if (!it->ifa_addr || !it->ifa_name) continue;
        NetworkInterfaceAddress a;
        a.name = it->ifa_name;
        a.flags = it->ifa_flags;
        a.family = it->ifa_addr->sa_family;
        if (a.family == AF_INET) {
            const auto ip = ntohl(reinterpret_cast<const sockaddr_in*>(it->ifa_addr)->sin_addr.s_addr);
            a.linkLocal = (ip >> 16) == 0xA9FE; // 169.254.0.0/16
        } else if (a.family == AF_INET6) {
            const auto* ip6 = &reinterpret_cast<const sockaddr_in6*>(it->ifa_addr)->sin6_addr;
            a.linkLocal = IN6_IS_ADDR_LINKLOCAL(ip6);
        } else {
            continue;
        }
        out.push_back(std::move(a));
    }
    ::freeifaddrs(list);
    return out;
}

} // namespace lt
