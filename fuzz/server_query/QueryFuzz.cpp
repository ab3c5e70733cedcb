// Splits and decodes arbitrary query strings and hands them to the error-log service.
#include "tools/server/LogService.h"
#include "tools/server/QueryString.h"
#include "tools/server/ReportStore.h"
#include "tools/server/ServerClock.h"
#include "tools/server/SqliteDb.h"
#include "tools/server/Throttle.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace lt::server;

struct World {
    World() {
        ServerLimits limits;
        limits.reportsPerClient = 0;
        limits.reportsKept = 100;
        throttle.setLimits(limits);
    }
    ServerClock clock;
    SqliteDb db{":memory:"};
    ReportStore reports{db};
    Throttle throttle{clock, ServerLimits{}};
    LogService logs{reports, throttle, clock};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World world;
    const std::string_view query(reinterpret_cast<const char*>(data), size);

    // Decoding never grows the text; splitting yields at most one pair per "&"-separated piece,
    // each no longer than the text.
    if (decodeQueryComponent(query).size() > query.size()) std::abort();
    const auto pairs = parseQuery(query);
    if (pairs.size() > static_cast<size_t>(std::count(query.begin(), query.end(), '&')) + 1) std::abort();
    for (const auto& [k, v] : pairs)
        if (k.size() + v.size() > query.size()) std::abort();

    const Reply reply = world.logs.track(query, "127.0.0.1");
    if (reply.status != 200 && reply.status != 400 && reply.status != 413 && reply.status != 429) std::abort();
    return 0;
}
