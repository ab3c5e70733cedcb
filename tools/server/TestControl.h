#pragma once

#include "tools/server/Reply.h"

#include <string>

namespace lt::server {

class AccountStore;
class FaultRules;
class ReportStore;
class RequestStats;
class ServerClock;
class Throttle;

// The "/__test/" endpoints that let tests look inside the server and steer it. Only mounted when the
// server was started with --enable-test-control.
class TestControl {
public:
    static constexpr const char* kPrefix = "/__test/";

    TestControl(RequestStats& stats, FaultRules& faults, AccountStore& accounts, ReportStore& reports,
                ServerClock& clock, Throttle& throttle);

    // `path` is the whole request path; `query` the decoded value of "phone" for /__test/users.
    Reply handle(const std::string& method, const std::string& path, const std::string& body,
                 const std::string& phone);

private:
    Reply addFaults(const std::string& body);
    Reply advanceClock(const std::string& body);
    Reply limits();
    Reply setLimits(const std::string& body);
    Reply users(const std::string& phone);
    Reply reports();

    RequestStats& stats_;
    FaultRules& faults_;
    AccountStore& accounts_;
    ReportStore& reports_;
    ServerClock& clock_;
    Throttle& throttle_;
};

} // namespace lt::server
