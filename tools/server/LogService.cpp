/*
 * Turns the raw query of one tracking request into a stored error report. The version pair is
 * checked first, then known fields are copied, the size is checked and last the client's rate; a
 * report that fails one of these never reaches the store. The number of old rows the store deleted
 * is passed on to the throttle.
 */
#include "tools/server/LogService.h"

#include "tools/server/QueryString.h"
#include "tools/server/ReportStore.h"
#include "tools/server/ServerClock.h"
#include "tools/server/Throttle.h"

#include <map>

namespace lt::server {

LogService::LogService(ReportStore& reports, Throttle& throttle, const ServerClock& clock)
    : reports_(reports), throttle_(throttle), clock_(clock) {}

Reply LogService::track(std::string_view rawQuery, const std::string& client) {
    const auto pairs = parseQuery(rawQuery);
    // The version must be the first pair, not merely present: "Phone=1&APIVersion=0.6.0" is
    // refused. The empty test comes first because front() needs at least one pair.
    if (pairs.empty() || pairs.front().first != "APIVersion" || pairs.front().second != kApiVersion)
        return textReply(400, "the query must start with APIVersion=0.6.0");

    ErrorReport report;
    report.receivedAt = clock_.nowMs();
    report.apiVersion = pairs.front().second;
    // The pointers lead into `report`, so a match below writes straight to its field. Names match
    // by exact case, and other keys are ignored.
    const std::map<std::string, std::string*> fields = {{"Phone", &report.phone},
                                                        {"SceneName", &report.sceneName},
                                                        {"Message", &report.message},
                                                        {"StackTrace", &report.stackTrace},
                                                        {"VersionOS", &report.versionOs}};
    std::map<std::string, bool> seen;
    for (const auto& [key, value] : pairs) {
        const auto it = fields.find(key);
        // A repeated key keeps its first value: that is the one the client built the report with.
        if (it != fields.end() && !seen[key]) {
            *it->second = value;
            seen[key] = true;
        }
    }
    const ServerLimits limits = throttle_.limits();
    const size_t size = report.apiVersion.size() + report.phone.size() + report.sceneName.size() +
                        report.message.size() + report.stackTrace.size() + report.versionOs.size();
    // A limit of 0 turns the bound off, and a report of exactly the limit passes. An oversized one
    // returns before reportAllowed() is called.
    if (limits.reportMaxBytes > 0 && size > static_cast<size_t>(limits.reportMaxBytes)) {
        throttle_.reportTooLarge();
        return textReply(413, "report too large");
    }
    if (!throttle_.reportAllowed(client)) return textReply(429, "too many reports");
    std::int64_t dropped = 0;
    reports_.add(report, limits.reportsKept, dropped);
    throttle_.reportsDropped(dropped);
    return textReply(200, "");
}

} // namespace lt::server
