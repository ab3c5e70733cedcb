#pragma once

#include "tools/server/Reply.h"

#include <string_view>

namespace lt::server {

class ReportStore;
class ServerClock;
class Throttle;

// The error-log tracking endpoint: one GET per report, its fields in the query.
class LogService {
public:
    static constexpr const char* kPath = "/logstores/quarn/track";
    static constexpr const char* kApiVersion = "0.6.0";

    LogService(ReportStore& reports, Throttle& throttle, const ServerClock& clock);
    // `rawQuery` is the undecoded text after "?"; the values are stored exactly as they decode.
    // Reports past the size bound are refused with 413, those over the client's rate with 429, and
    // the store keeps only the newest reports.
    Reply track(std::string_view rawQuery, const std::string& client);

private:
    ReportStore& reports_;
    Throttle& throttle_;
    const ServerClock& clock_;
};

} // namespace lt::server
