#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lt::server {

class SqliteDb;

// One error report as the log service received it; every text is the decoded query value, byte for byte.
struct ErrorReport {
    std::int64_t id = 0;
    std::int64_t receivedAt = 0;
    std::string apiVersion;
    std::string phone;
    std::string sceneName;
    std::string message;
    std::string stackTrace;
    std::string versionOs;
};

class ReportStore {
public:
    explicit ReportStore(SqliteDb& db);
    // Stores the report and returns its id. With `keep` > 0, the oldest reports beyond that many
    // are deleted in the same transaction and `dropped` says how many.
    std::int64_t add(const ErrorReport& report, std::int64_t keep, std::int64_t& dropped);
    // Every stored report, oldest first.
    std::vector<ErrorReport> all();

private:
    SqliteDb& db_;
};

} // namespace lt::server
