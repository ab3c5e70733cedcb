#pragma once

#include "tools/server/Reply.h"

#include <string_view>

namespace lt::server {

class ReportStore;
class ServerClock;

// The error-log tracking endpoint: one GET per report, its fields in the query.
class LogService {
public:
    static constexpr const char* kPath = "/logstores/quarn/track";
    static constexpr const char* kApiVersion = "0.6.0";

    LogService(ReportStore& reports, const ServerClock& clock);
    // `rawQuery` is the undecoded text after "?"; the values are stored exactly as they decode.
    Reply track(std::string_view rawQuery);

private:
    ReportStore& reports_;
    const ServerClock& clock_;
};

} // namespace lt::server
