// Feeds arbitrary request bodies to every backend API route, with and without a live token, and
// checks that each answer is an envelope.
#include "tools/server/AccountStore.h"
#include "tools/server/BackendApi.h"
#include "tools/server/Secrets.h"
#include "tools/server/ServerClock.h"
#include "tools/server/SmsOutbox.h"
#include "tools/server/SqliteDb.h"
#include "tools/server/Throttle.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

namespace {

using namespace lt::server;

constexpr std::array<const char*, 9> kPaths = {"/send_code",      "/code_register_login", "/login",
                                               "/forget_password", "/user_home_page",      "/user_vision_labels",
                                               "/user_write_off",  "/forget_password ",    "/nothing"};

struct World {
    World() {
        if (!secrets::sodiumReady()) std::abort();
        ServerLimits limits;
        limits.smsPerClient = 0;
        limits.smsTotal = 0;
        throttle.setLimits(limits);
    }
    ServerClock clock;
    SqliteDb db{":memory:"};
    AccountStore accounts{db, clock};
    SmsOutbox outbox{"/dev/null"};
    Throttle throttle{clock, ServerLimits{}};
    // The fixed code lets inputs get past the code checks to the account and password paths.
    BackendApi api{accounts, outbox, throttle, std::string("123456")};
    std::string token;
};

} // namespace

// Input: one byte choosing the route, one byte choosing the token (none, the last issued, junk),
// then the body.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World world;
    if (size < 2) return 0;
    const std::string path = kPaths[data[0] % kPaths.size()];
    const std::string token = data[1] % 3 == 0 ? std::string() : data[1] % 3 == 1 ? world.token : std::string(64, 'a');
    const std::string body(reinterpret_cast<const char*>(data + 2), size - 2);
    // Codes may be sent again at once and never expire between inputs.
    world.clock.advance(61'000);

    const Reply reply = world.api.handle(path, body, token, "127.0.0.1");
    if (reply.status != 200 || reply.file) std::abort();
    const auto j = nlohmann::json::parse(reply.body, nullptr, false);
    if (!j.is_object() || !j.contains("code") || !j["code"].is_number_integer() || !j.contains("msg") ||
        !j["msg"].is_string())
        std::abort();
    if (j["code"] == 200 && j.contains("data") && j["data"].contains("token")) world.token = j["data"]["token"];
    return 0;
}
