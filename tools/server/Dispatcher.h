#pragma once

#include "tools/server/FaultRules.h"
#include "tools/server/Reply.h"

#include <optional>

namespace lt::server {

class BackendApi;
class LogService;
class RequestStats;
class StaticContent;
class TestControl;
struct ServerRequest;
struct ServerResponse;

// Receives every request: counts it, applies an injected fault if one matches, routes it to the
// API, the log service, the service page, test control or the static files, and writes the reply.
class Dispatcher {
public:
    struct Parts {
        BackendApi& api;
        LogService& logs;
        StaticContent& content;
        RequestStats& stats;
        FaultRules& faults;
        TestControl* control = nullptr; // null when test control is off
    };

    explicit Dispatcher(Parts parts) : parts_(parts) {}

    void handle(const ServerRequest& req, ServerResponse& res);

    // Requests that check or set a password: they run on the small hashing pool.
    static bool hashesPasswords(const ServerRequest& req);

private:
    Reply route(const ServerRequest& req);

    Parts parts_;
};

// Writes the reply into the response. With `dropAfterBytes` set, only that many body bytes are sent
// before the connection is closed, while the headers still announce the whole length.
void writeReply(Reply reply, std::optional<std::int64_t> dropAfterBytes, ServerResponse& res);

} // namespace lt::server
