#pragma once
// Whether the machine has a network link to talk over.
#include <string>
#include <vector>

namespace lt {

enum class NetworkReachability { NotReachable, ReachableViaCarrier, ReachableViaLocalArea };

/// Process-wide setting for tests and diagnostics: force an answer instead of asking the system.
enum class ReachabilityOverride { None, ForceNotReachable, ForceReachable };

/// One address of one interface, as the system lists it.
struct NetworkInterfaceAddress {
    std::string name;
    unsigned flags = 0; // IFF_* of the interface
    int family = 0;     // AF_INET or AF_INET6
    bool linkLocal = false;
};

class Reachability {
public:
    /// The override when one is set, else what the interfaces say. Cheap enough to ask per request.
    static NetworkReachability current();
    static void setOverride(ReachabilityOverride value);
    static ReachabilityOverride currentOverride();

    /// An interface counts when it is up and running, not loopback, not a local-only virtual bridge, and
    /// has an address beyond link-local. Cellular names (wwan, rmnet, ppp, ...) are the carrier; any other
    /// counted interface (wired, wifi) is the local area, which wins when both are present.
    static NetworkReachability classify(const std::vector<NetworkInterfaceAddress>& addresses);
    /// The system's interface addresses (getifaddrs); empty when they cannot be read.
    static std::vector<NetworkInterfaceAddress> systemAddresses();
};

} // namespace lt
