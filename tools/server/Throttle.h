#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace lt::server {

class ServerClock;

// How much a single client (its IP address), a single phone number and everyone together may ask
// of the costly or storing routes. A count of 0 means no limit.
struct ServerLimits {
    std::int64_t loginFailuresPerPhone = 5;
    std::int64_t loginFailuresPerClient = 30;
    std::int64_t loginWindowMs = 15 * 60 * 1000;
    std::int64_t smsPerClient = 10;
    std::int64_t smsTotal = 200;
    std::int64_t smsWindowMs = 60 * 60 * 1000;
    std::int64_t reportsPerClient = 120;
    std::int64_t reportWindowMs = 60 * 1000;
    std::int64_t reportMaxBytes = 8 * 1024;
    std::int64_t reportsKept = 10'000;
};

// The settings by the names used on the command line ("--limit name=N") and by test control.
struct LimitField {
    const char* name;
    std::int64_t ServerLimits::*member;
};
extern const std::array<LimitField, 10> kLimitFields;
// Sets one named limit; false for an unknown name or a negative value.
bool setLimit(ServerLimits& limits, std::string_view name, std::int64_t value);

// Counts per key inside fixed windows of the server clock.
class WindowCounter {
public:
    std::int64_t count(const std::string& key, std::int64_t now, std::int64_t windowMs);
    void add(const std::string& key, std::int64_t now, std::int64_t windowMs, std::int64_t delta = 1);
    void clear(const std::string& key) { windows_.erase(key); }
    void clearAll() { windows_.clear(); }
    // Milliseconds until the key's current window closes.
    std::int64_t remainingMs(const std::string& key, std::int64_t now, std::int64_t windowMs) const;

private:
    struct Window {
        std::int64_t start = 0;
        std::int64_t count = 0;
    };
    Window& at(const std::string& key, std::int64_t now, std::int64_t windowMs);

    std::unordered_map<std::string, Window> windows_;
};

// The limits in force and what they refused. Thread-safe.
class Throttle {
public:
    Throttle(const ServerClock& clock, ServerLimits limits);

    ServerLimits limits() const;
    void setLimits(const ServerLimits& limits);
    // Forgets every count (test control's reset).
    void clear();

    // Seconds until a password login for this phone from this client may be tried; 0 = now. A
    // refusal is counted.
    std::int64_t loginWait(const std::string& phone, const std::string& client);
    void loginFailed(const std::string& phone, const std::string& client);
    void loginSucceeded(const std::string& phone);

    // Takes one SMS send from the client's and the overall allowance; false when either is used up.
    bool reserveSms(const std::string& client);
    // Gives a reserved send back (the code was not sent after all).
    void releaseSms(const std::string& client);

    // Counts a report from the client; false when it sent too many in the window.
    bool reportAllowed(const std::string& client);
    void reportTooLarge();
    void reportsDropped(std::int64_t n);

    struct Counts {
        std::uint64_t loginsRefused = 0;
        std::uint64_t smsRefused = 0;
        std::uint64_t reportsRefusedRate = 0;
        std::uint64_t reportsRefusedSize = 0;
        std::uint64_t reportsDropped = 0;
    };
    Counts counts() const;

private:
    // Adds to a count and writes it to the log at 1, 10, 100, ... and every 1000 after that.
    static void tally(std::uint64_t& counter, std::uint64_t n, const char* what);

    const ServerClock& clock_;
    mutable std::mutex mutex_;
    ServerLimits limits_;
    WindowCounter loginPhone_;
    WindowCounter loginClient_;
    WindowCounter smsClient_;
    WindowCounter smsAll_;
    WindowCounter reports_;
    Counts counts_;
};

} // namespace lt::server
