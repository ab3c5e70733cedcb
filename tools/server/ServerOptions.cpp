/*
 * Turns the command-line words into ServerOptions in a single pass from left to right. Switches
 * are handled first, then names that need a value, and the required options are checked only after
 * the loop. The first bad argument ends parsing with a reason in `error`. When an option is
 * repeated, its last value stands.
 */
#include "tools/server/ServerOptions.h"

#include <algorithm>
#include <charconv>

namespace lt::server {

const char* serverUsage() {
    return "usage: lumitrek-server --port N --content DIR --db FILE --outbox FILE [--fixed-code CODE] "
           "[--enable-test-control] [--exit-with-parent] [--limit NAME=N]... [--head-timeout-ms N]\n";
}

std::optional<ServerOptions> parseServerOptions(const std::vector<std::string>& args, std::string& error) {
    ServerOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--enable-test-control") {
            o.testControl = true;
            continue;
        }
        if (a == "--exit-with-parent") {
            o.exitWithParent = true;
            continue;
        }
        // Checking the name before asking for a value reports a misspelt last argument as unknown,
        // not as lacking a value. It also means the final else below can only be --fixed-code.
        if (a != "--port" && a != "--content" && a != "--db" && a != "--outbox" && a != "--fixed-code" &&
            a != "--limit" && a != "--head-timeout-ms") {
            error = "unknown argument " + a;
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = a + " needs a value";
            return std::nullopt;
        }
        // The next word is taken as the value whatever it looks like, even if it begins with "--";
        // the increment keeps the loop from reading it again.
        const std::string& v = args[++i];
        if (a == "--port") {
            int port = -1;
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), port);
            // from_chars() stops at the first character that does not fit, so "80x" parses as 80
            // and only the test on `end` refuses it. Port 0 is valid.
            if (ec != std::errc() || end != v.data() + v.size() || port < 0 || port > 65535) {
                error = "--port takes 0..65535";
                return std::nullopt;
            }
            o.port = port;
        } else if (a == "--limit") {
            const size_t eq = v.find('=');
            std::int64_t n = -1;
            // For "a=5" the digits start just after "=". Without "=" the range is empty, so
            // parsing fails without reading past the text.
            const char* digits = eq == std::string::npos ? v.data() + v.size() : v.data() + eq + 1;
            const auto [end, ec] = std::from_chars(digits, v.data() + v.size(), n);
            // setLimit() comes last so that it only sees a name and a fully parsed number; it has
            // the final word on both.
            if (eq == std::string::npos || ec != std::errc() || end != v.data() + v.size() ||
                !setLimit(o.limits, std::string_view(v).substr(0, eq), n)) {
                error = "--limit takes NAME=N with a known name and N >= 0";
                return std::nullopt;
            }
        } else if (a == "--head-timeout-ms") {
            int ms = -1;
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), ms);
            if (ec != std::errc() || end != v.data() + v.size() || ms < 50) {
                error = "--head-timeout-ms takes a number of milliseconds >= 50";
                return std::nullopt;
            }
            o.headTimeout = std::chrono::milliseconds(ms);
        } else if (a == "--content") {
            o.contentDir = v;
        } else if (a == "--db") {
            o.dbFile = v;
        } else if (a == "--outbox") {
            o.outboxFile = v;
        } else {
            if (v.size() != 6 ||
                !std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; })) {
                error = "--fixed-code takes six digits";
                return std::nullopt;
            }
            o.fixedCode = v;
        }
    }
    // A port still at -1 was never given, as the parser accepts no negative one. An empty path
    // value counts as missing.
    if (o.port < 0 || o.contentDir.empty() || o.dbFile.empty() || o.outboxFile.empty()) {
        error = "--port, --content, --db and --outbox are required";
        return std::nullopt;
    }
    return o;
}

} // namespace lt::server
