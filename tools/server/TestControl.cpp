/*
 * Answers test-control requests by turning JSON bodies into calls on the server's stores and
 * turning their state back into JSON. handle() picks a private method from the HTTP method and the
 * part of the path after the prefix. Bodies are parsed without exceptions and checked in full
 * before they are applied, so a body that fails the checks changes nothing and gets a 400 with an
 * error text. The stores are held by reference and must outlive this object.
 */
#include "tools/server/TestControl.h"

#include "tools/server/AccountStore.h"
#include "tools/server/FaultRules.h"
#include "tools/server/ReportStore.h"
#include "tools/server/RequestStats.h"
#include "tools/server/ServerClock.h"
#include "tools/server/Throttle.h"

#include <nlohmann/json.hpp>

namespace lt::server {

namespace {

using nlohmann::json;

constexpr std::int64_t kMaxDelayMs = 60'000;

Reply refuse(const std::string& why) {
    return jsonReply({{"error", why}}, 400);
}

// uid goes out as decimal text, so a reader that keeps JSON numbers as doubles cannot round it.
// visionLabels becomes null when it is unset.
json userJson(const UserRecord& u) {
    return {{"uid", std::to_string(u.uid)},
            {"phone", u.phone},
            {"hasPassword", u.hasPassword},
            {"visionLabels", u.visionLabels ? json(*u.visionLabels) : json(nullptr)},
            {"deviceType", u.deviceType},
            {"nickName", u.nickName},
            {"createTime", u.createTime},
            {"loginTime", u.loginTime},
            {"tokens", u.tokenCount}};
}

// Reads an optional integer member; false when it is present but not an integer in [min, max].
bool readInt(const json& j, const char* name, std::int64_t min, std::int64_t max,
             std::optional<std::int64_t>& out) {
    const auto it = j.find(name);
    // An absent member is no error: out keeps its value, so a caller that needs the member must
    // test out itself, as advanceClock does.
    if (it == j.end()) return true;
    if (!it->is_number_integer()) return false;
    // nlohmann counts unsigned numbers as integers too. One above INT64_MAX, such as
    // 9223372036854775808, turns negative here and fails the range check, because the callers pass
    // a min of 0 or more.
    const auto v = it->get<std::int64_t>();
    if (v < min || v > max) return false;
    out = v;
    return true;
}

// Builds one rule, or returns nullopt with why filled in for the reply. Members with other names
// are ignored, so a misspelt optional member has no effect and raises no error.
std::optional<FaultRule> parseRule(const json& j, std::string& why) {
    if (!j.is_object()) {
        why = "a rule must be an object";
        return std::nullopt;
    }
    FaultRule rule;
    const auto path = j.find("path");
    // rfind with position 0 can only match at the first character, so this is a starts-with test
    // that also turns down an empty string.
    if (path == j.end() || !path->is_string() || path->get<std::string>().rfind('/', 0) != 0) {
        why = "path must be a string starting with /";
        return std::nullopt;
    }
    rule.pathPrefix = path->get<std::string>();
    // Read through a local optional because the rule holds a plain delay: an absent delay_ms
    // becomes 0 below.
    std::optional<std::int64_t> delay;
    if (!readInt(j, "delay_ms", 0, kMaxDelayMs, delay) || !readInt(j, "status", 100, 599, rule.status) ||
        !readInt(j, "drop_after_bytes", 0, INT64_MAX, rule.dropAfterBytes) ||
        !readInt(j, "count", 1, INT64_MAX, rule.remaining)) {
        why = "delay_ms (0..60000), status (100..599), drop_after_bytes (>= 0) and count (>= 1) are integers";
        return std::nullopt;
    }
    rule.delayMs = delay.value_or(0);
    if (const auto it = j.find("body"); it != j.end()) {
        if (!it->is_string()) {
            why = "body must be a string";
            return std::nullopt;
        }
        rule.body = it->get<std::string>();
    }
    if (const auto it = j.find("content_type"); it != j.end()) {
        if (!it->is_string() || it->get<std::string>().find_first_of("\r\n") != std::string::npos) {
            why = "content_type must be a string without line breaks";
            return std::nullopt;
        }
        rule.contentType = it->get<std::string>();
    }
    // The status has been read by now, which the last test here needs: a location in a rule
    // without a status is refused.
    if (const auto it = j.find("location"); it != j.end()) {
        // Sent as a header: a line break would let a rule write headers of its own.
        if (!it->is_string() || it->get<std::string>().find_first_of("\r\n") != std::string::npos ||
            !rule.status) {
            why = "location must be a string without line breaks, beside a status";
            return std::nullopt;
        }
        rule.location = it->get<std::string>();
    }
    return rule;
}

} // namespace

TestControl::TestControl(RequestStats& stats, FaultRules& faults, AccountStore& accounts,
                         ReportStore& reports, ServerClock& clock, Throttle& throttle)
    : stats_(stats), faults_(faults), accounts_(accounts), reports_(reports), clock_(clock), throttle_(throttle) {}

Reply TestControl::handle(const std::string& method, const std::string& path, const std::string& body,
                          const std::string& phone) {
    // Needs a path that begins with kPrefix, since substr throws std::out_of_range for a shorter
    // one. "/__test/stats" leaves "stats".
    const std::string name = path.substr(std::string_view(kPrefix).size());
    const bool get = method == "GET" || method == "HEAD";
    if (get && name == "stats") return jsonReply(json(stats_.snapshot()));
    if (get && name == "users") return users(phone);
    if (get && name == "reports") return reports();
    if (get && name == "limits") return limits();
    if (method == "POST" && name == "limits") return setLimits(body);
    // Accounts, reports and the clock are left as they are, and so are the limits in force:
    // Throttle::clear() only empties its windows.
    if (method == "POST" && name == "reset") {
        stats_.reset();
        faults_.clear();
        throttle_.clear();
        return jsonReply({{"ok", true}});
    }
    if (method == "POST" && name == "faults") return addFaults(body);
    if (method == "POST" && name == "clock") return advanceClock(body);
    // A known name with the wrong method, such as GET on "reset", ends here as well.
    return jsonReply({{"error", "no such control endpoint"}}, 404);
}

// Takes one rule or an array of them. All are parsed before the first is added, so one bad rule in
// a list refuses the whole list; an empty array succeeds with added 0.
Reply TestControl::addFaults(const std::string& body) {
    const json j = json::parse(body, nullptr, false);
    if (j.is_discarded()) return refuse("body is not JSON");
    std::vector<FaultRule> rules;
    std::string why;
    // A single rule is wrapped in an array so that both forms share the loop. The temporary lives
    // until the loop ends.
    for (const json& item : j.is_array() ? j : json::array({j})) {
        auto rule = parseRule(item, why);
        if (!rule) return refuse(why);
        rules.push_back(std::move(*rule));
    }
    // Taken before the move below, after which the size of rules can no longer be relied on.
    const auto added = rules.size();
    faults_.add(std::move(rules));
    return jsonReply({{"ok", true}, {"added", added}});
}

Reply TestControl::advanceClock(const std::string& body) {
    const json j = json::parse(body, nullptr, false);
    std::optional<std::int64_t> ms;
    // readInt accepts a missing member, so !ms is what refuses a body without advance_ms. An
    // advance of 0 passes.
    if (j.is_discarded() || !j.is_object() || !readInt(j, "advance_ms", 0, INT64_MAX / 4, ms) || !ms)
        return refuse("advance_ms must be a non-negative integer");
    if (!clock_.advance(*ms)) return refuse("the clock may not go more than a thousand years ahead");
    return jsonReply({{"ok", true}, {"now", clock_.nowMs()}});
}

Reply TestControl::limits() {
    json values = json::object();
    // The limits and the counts are copied under separate locks, so a request that comes in
    // between may show in the counts only.
    const ServerLimits current = throttle_.limits();
    for (const auto& f : kLimitFields)
        values[f.name] = current.*f.member;
    const Throttle::Counts c = throttle_.counts();
    return jsonReply({{"limits", values},
                      {"counts",
                       {{"loginsRefused", c.loginsRefused},
                        {"smsRefused", c.smsRefused},
                        {"reportsRefusedRate", c.reportsRefusedRate},
                        {"reportsRefusedSize", c.reportsRefusedSize},
                        {"reportsDropped", c.reportsDropped}}}});
}

Reply TestControl::setLimits(const std::string& body) {
    const json j = json::parse(body, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return refuse("body must be an object of limits");
    // Starts from the limits in force, so the ones the body leaves out keep their values. Changes
    // go into this copy and reach the throttle only when every entry was accepted.
    ServerLimits next = throttle_.limits();
    for (const auto& [key, value] : j.items()) {
        if (!value.is_number_integer() || !setLimit(next, key, value.get<std::int64_t>()))
            return refuse("unknown limit or not a non-negative integer: " + key);
    }
    throttle_.setLimits(next);
    return limits();
}

Reply TestControl::users(const std::string& phone) {
    // Without a phone the reply is an array of all users; with one it is a single object, or a
    // 404.
    if (phone.empty()) {
        json all = json::array();
        for (const auto& u : accounts_.allUsers())
            all.push_back(userJson(u));
        return jsonReply(all);
    }
    const auto user = accounts_.userByPhone(phone);
    if (!user) return jsonReply({{"error", "no such user"}}, 404);
    return jsonReply(userJson(*user));
}

Reply TestControl::reports() {
    // Made an array from the start, because a default json is null and an empty store would then
    // be sent as null instead of [].
    json all = json::array();
    for (const auto& r : reports_.all()) {
        all.push_back({{"id", r.id},
                       {"receivedAt", r.receivedAt},
                       {"APIVersion", r.apiVersion},
                       {"Phone", r.phone},
                       {"SceneName", r.sceneName},
                       {"Message", r.message},
                       {"StackTrace", r.stackTrace},
                       {"VersionOS", r.versionOs}});
    }
    return jsonReply(all);
}

} // namespace lt::server
