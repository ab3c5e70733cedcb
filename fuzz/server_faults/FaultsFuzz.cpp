// Posts arbitrary documents to test control's faults, limits and clock endpoints, then applies the
// installed rules to a few paths.
#include "tools/server/AccountStore.h"
#include "tools/server/FaultRules.h"
#include "tools/server/ReportStore.h"
#include "tools/server/RequestStats.h"
#include "tools/server/ServerClock.h"
#include "tools/server/SqliteDb.h"
#include "tools/server/TestControl.h"
#include "tools/server/Throttle.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

namespace {

using namespace lt::server;

// Members are built in declaration order, and several take earlier ones as constructor arguments,
// so db and clock must stay above the stores and control must stay last.
struct World {
    ServerClock clock;
    SqliteDb db{":memory:"};
    AccountStore accounts{db, clock};
    ReportStore reports{db};
    RequestStats stats;
    FaultRules faults;
    Throttle throttle{clock, ServerLimits{}};
    TestControl control{stats, faults, accounts, reports, clock, throttle};
};

} // namespace

// Input: one byte choosing the endpoint, then the body.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built on the first call and shared by later inputs, which is why the function ends by
    // resetting the rules and limits.
    static World world;
    static constexpr std::array<const char*, 3> kEndpoints = {"/__test/faults", "/__test/limits", "/__test/clock"};
    if (size < 1) return 0;
    // The remainder keeps any byte in range: 4 % 3 is 1, which picks the limits endpoint.
    const std::string path = kEndpoints[data[0] % kEndpoints.size()];
    const std::string body(reinterpret_cast<const char*>(data + 1), size - 1);

    const Reply reply = world.control.handle("POST", path, body, "");
    if (reply.status != 200 && reply.status != 400) std::abort();
    // With exceptions turned off, a malformed reply parses to a discarded value instead of
    // throwing, so it reaches this abort.
    if (nlohmann::json::parse(reply.body, nullptr, false).is_discarded()) std::abort();

    for (const char* p : {"/", "/app/login", "/Lumitrek/a.png", "/__test/stats"}) {
        const auto rule = world.faults.take(p);
        if (!rule) continue;
        // rfind with position 0 can match only at the start, which makes this a prefix test; an
        // empty prefix passes for every path.
        if (std::string(p).rfind(rule->pathPrefix, 0) != 0) std::abort();
        if (rule->delayMs < 0 || rule->delayMs > 60'000) std::abort();
        if (rule->status && (*rule->status < 100 || *rule->status > 599)) std::abort();
        if (rule->dropAfterBytes && *rule->dropAfterBytes < 0) std::abort();
        // A location must come with a status and may hold no carriage return or line feed.
        if (rule->location && (!rule->status || rule->location->find_first_of("\r\n") != std::string::npos))
            std::abort();
    }
    // Every input starts from no rules and the default limits.
    world.control.handle("POST", "/__test/reset", "", "");
    world.throttle.setLimits(ServerLimits{});
    return 0;
}
