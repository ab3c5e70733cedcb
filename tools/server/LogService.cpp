/*
 * Turns the query of one tracking request into a stored error report: the pairs are checked for
 * the version, copied into the matching fields and handed to the store with the server clock's
 * time.
 */
#include "tools/server/LogService.h"

#include "tools/server/QueryString.h"
#include "tools/server/ReportStore.h"
#include "tools/server/ServerClock.h"

#include <map>

namespace lt::server {

LogService::LogService(ReportStore& reports, const ServerClock& clock) : reports_(reports), clock_(clock) {}

Reply LogService::track(std::string_view rawQuery) {
    const auto pairs = parseQuery(rawQuery);
    // Position matters: the version must be the first pair, so a query that carries it later is
    // refused before anything is stored.
    if (pairs.empty() || pairs.front().first != "APIVersion" || pairs.front().second != kApiVersion)
        return textReply(400, "the query must start with APIVersion=0.6.0");

    ErrorReport report;
    report.receivedAt = clock_.nowMs();
    report.apiVersion = pairs.front().second;
    // Maps each accepted key to the member it fills; other keys are skipped, and a field missing
    // from the query stays empty.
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
    reports_.add(report);
    return textReply(200, "");
}

} // namespace lt::server
