#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace lt::server {

// A fault to inject into the requests whose path starts with `pathPrefix`.
struct FaultRule {
    std::string pathPrefix;
    std::int64_t delayMs = 0;           // wait before answering
    std::optional<std::int64_t> status; // answer with this HTTP status instead of the real reply
    std::optional<std::string> body;    // body of that answer
    std::string contentType = "text/plain; charset=utf-8";
    std::optional<std::string> location;        // Location header of that answer (a redirect)
    std::optional<std::int64_t> dropAfterBytes; // close the connection after this many body bytes
    std::optional<std::int64_t> remaining;      // requests left to affect; unset = until cleared
};

// The active fault rules. The first matching rule in insertion order applies to a request and uses
// up one of its count; a used-up rule is removed.
class FaultRules {
public:
    void add(std::vector<FaultRule> rules);
    void clear();
    std::optional<FaultRule> take(const std::string& path);

    // Sleeps for an injected delay; returns early once shutdown() was called.
    void delay(std::chrono::milliseconds ms);
    void shutdown();

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::vector<FaultRule> rules_;
};

} // namespace lt::server
