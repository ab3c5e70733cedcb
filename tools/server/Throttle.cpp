/*
 * Limits logins, SMS sends and error reports by counting events per key in fixed time windows.
 * Throttle reads the clock once per decision, asks a WindowCounter how much the key has used and
 * charges it with add(). A login calls loginWait() first and then reports its outcome with
 * loginFailed() or loginSucceeded(); a send calls reserveSms() and gives the place back with
 * releaseSms() if nothing went out. One mutex guards the limits, the windows and the refusal
 * totals.
 */
#include "tools/server/Throttle.h"

#include "tools/server/ServerClock.h"

#include <cstdio>

namespace lt::server {

namespace {

// Keys whose window has closed are dropped once the table grows past this, so a flood of distinct
// numbers or addresses cannot grow it without end.
constexpr size_t kPruneAbove = 20'000;

} // namespace

// Ties each public name to its member, for setLimit() and for the listing in test control. A new
// limit needs a row here and a larger array size in both the header and this definition.
const std::array<LimitField, 10> kLimitFields = {{
    {"login_failures_per_phone", &ServerLimits::loginFailuresPerPhone},
    {"login_failures_per_client", &ServerLimits::loginFailuresPerClient},
    {"login_window_ms", &ServerLimits::loginWindowMs},
    {"sms_per_client", &ServerLimits::smsPerClient},
    {"sms_total", &ServerLimits::smsTotal},
    {"sms_window_ms", &ServerLimits::smsWindowMs},
    {"reports_per_client", &ServerLimits::reportsPerClient},
    {"report_window_ms", &ServerLimits::reportWindowMs},
    {"report_max_bytes", &ServerLimits::reportMaxBytes},
    {"reports_kept", &ServerLimits::reportsKept},
}};

// 0 is accepted. For a cap it switches the check off; for a window it makes each count read as 0
// once the clock has reached its start, so that cap is not met either.
bool setLimit(ServerLimits& limits, std::string_view name, std::int64_t value) {
    if (value < 0) return false;
    for (const auto& f : kLimitFields) {
        if (name == f.name) {
            limits.*f.member = value;
            return true;
        }
    }
    return false;
}

// Returns the key's open window, starting a new one where needed. Only add() comes through here,
// so merely asking about a key never creates an entry.
WindowCounter::Window& WindowCounter::at(const std::string& key, std::int64_t now, std::int64_t windowMs) {
    if (windows_.size() > kPruneAbove) {
        for (auto it = windows_.begin(); it != windows_.end();)
            it = now - it->second.start >= windowMs ? windows_.erase(it) : std::next(it);
    }
    Window& w = windows_[key];
    // A window starts at its first counted event and is not extended by later ones. With a start
    // of 1000 and a length of 60000, 60999 still belongs to it and 61000 opens a new one. A clock
    // that went backwards also starts afresh.
    if (w.count == 0 || now - w.start >= windowMs || now < w.start) w = {now, 0};
    return w;
}

std::int64_t WindowCounter::count(const std::string& key, std::int64_t now, std::int64_t windowMs) {
    const auto it = windows_.find(key);
    if (it == windows_.end() || now - it->second.start >= windowMs) return 0;
    return it->second.count;
}

void WindowCounter::add(const std::string& key, std::int64_t now, std::int64_t windowMs, std::int64_t delta) {
    Window& w = at(key, now, windowMs);
    // The floor matters for releases: if the window closed between reserve and release, at() hands
    // back a fresh count of 0, which must not become -1 and grant an extra send.
    w.count = std::max<std::int64_t>(0, w.count + delta);
}

std::int64_t WindowCounter::remainingMs(const std::string& key, std::int64_t now, std::int64_t windowMs) const {
    const auto it = windows_.find(key);
    if (it == windows_.end()) return 0;
    return std::max<std::int64_t>(0, it->second.start + windowMs - now);
}

Throttle::Throttle(const ServerClock& clock, ServerLimits limits) : clock_(clock), limits_(limits) {}

ServerLimits Throttle::limits() const {
    std::lock_guard lock(mutex_);
    return limits_;
}

// Open windows are kept and judged by the new values from the next call on, so a lowered cap can
// refuse at once.
void Throttle::setLimits(const ServerLimits& limits) {
    std::lock_guard lock(mutex_);
    limits_ = limits;
}

// Empties the windows only; limits_ and the totals in counts_ stay.
void Throttle::clear() {
    std::lock_guard lock(mutex_);
    for (WindowCounter* c : {&loginPhone_, &loginClient_, &smsClient_, &smsAll_, &reports_})
        c->clearAll();
}

// Asking does not charge anything, so repeated tries while refused do not lengthen the wait. If
// both caps are reached, the longer wait counts.
std::int64_t Throttle::loginWait(const std::string& phone, const std::string& client) {
    std::lock_guard lock(mutex_);
    const std::int64_t now = clock_.nowMs();
    const std::int64_t window = limits_.loginWindowMs;
    std::int64_t waitMs = 0;
    if (limits_.loginFailuresPerPhone > 0 && loginPhone_.count(phone, now, window) >= limits_.loginFailuresPerPhone)
        waitMs = loginPhone_.remainingMs(phone, now, window);
    if (limits_.loginFailuresPerClient > 0 &&
        loginClient_.count(client, now, window) >= limits_.loginFailuresPerClient)
        waitMs = std::max(waitMs, loginClient_.remainingMs(client, now, window));
    if (waitMs <= 0) return 0;
    tally(counts_.loginsRefused, 1, "password logins refused after too many failures");
    // Rounds up so that a caller who waits that long is not early: 1 ms gives 1 second, 1001 ms
    // gives 2.
    return (waitMs + 999) / 1000;
}

// Charged even while a cap is 0, so a cap switched on later already sees these failures.
void Throttle::loginFailed(const std::string& phone, const std::string& client) {
    std::lock_guard lock(mutex_);
    const std::int64_t now = clock_.nowMs();
    loginPhone_.add(phone, now, limits_.loginWindowMs);
    loginClient_.add(client, now, limits_.loginWindowMs);
}

// Only the phone is forgiven. The client's failures stand, since they may concern other phones.
void Throttle::loginSucceeded(const std::string& phone) {
    std::lock_guard lock(mutex_);
    loginPhone_.clear(phone);
}

bool Throttle::reserveSms(const std::string& client) {
    std::lock_guard lock(mutex_);
    const std::int64_t now = clock_.nowMs();
    const std::int64_t window = limits_.smsWindowMs;
    // Both caps are tested before either is charged, so a refusal uses up nothing. Test and charge
    // share one lock, so two callers cannot both take the last place.
    if ((limits_.smsPerClient > 0 && smsClient_.count(client, now, window) >= limits_.smsPerClient) ||
        (limits_.smsTotal > 0 && smsAll_.count("", now, window) >= limits_.smsTotal)) {
        tally(counts_.smsRefused, 1, "SMS codes refused over the sending caps");
        return false;
    }
    smsClient_.add(client, now, window);
    smsAll_.add("", now, window);
    return true;
}

void Throttle::releaseSms(const std::string& client) {
    std::lock_guard lock(mutex_);
    const std::int64_t now = clock_.nowMs();
    smsClient_.add(client, now, limits_.smsWindowMs, -1);
    smsAll_.add("", now, limits_.smsWindowMs, -1);
}

bool Throttle::reportAllowed(const std::string& client) {
    std::lock_guard lock(mutex_);
    const std::int64_t now = clock_.nowMs();
    // With a cap of 120 the 120th report in a window passes and the 121st is refused; refused ones
    // are not charged.
    if (limits_.reportsPerClient > 0 &&
        reports_.count(client, now, limits_.reportWindowMs) >= limits_.reportsPerClient) {
        tally(counts_.reportsRefusedRate, 1, "error reports refused over the per-client rate");
        return false;
    }
    reports_.add(client, now, limits_.reportWindowMs);
    return true;
}

void Throttle::reportTooLarge() {
    std::lock_guard lock(mutex_);
    tally(counts_.reportsRefusedSize, 1, "error reports refused as too large");
}

void Throttle::reportsDropped(std::int64_t n) {
    // Must come before the cast below, which would turn -1 into a huge unsigned number.
    if (n <= 0) return;
    std::lock_guard lock(mutex_);
    tally(counts_.reportsDropped, static_cast<std::uint64_t>(n), "oldest error reports dropped to keep the store bounded");
}

Throttle::Counts Throttle::counts() const {
    std::lock_guard lock(mutex_);
    return counts_;
}

// The caller must hold mutex_, as the counter is one of the fields of counts_.
void Throttle::tally(std::uint64_t& counter, std::uint64_t n, const char* what) {
    const std::uint64_t before = counter;
    counter += n;
    // Logged when the count crosses 1, 10, 100, 1000 and then every further 1000.
    bool crossed = before / 1000 != counter / 1000;
    // Compares before and after rather than testing for equality, since n can jump over a mark: 8
    // plus 5 passes 10 and logs 13.
    for (std::uint64_t mark = 1; mark < 1000 && !crossed; mark *= 10)
        crossed = before < mark && counter >= mark;
    if (crossed)
        std::fprintf(stderr, "lumitrek-server: %llu %s\n", static_cast<unsigned long long>(counter), what);
}

} // namespace lt::server
