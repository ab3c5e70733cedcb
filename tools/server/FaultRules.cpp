/*
 * Holds the active faults and ends injected waits at shutdown; one mutex guards both the rule list
 * and the stop flag.
 */
#include "tools/server/FaultRules.h"

namespace lt::server {

void FaultRules::add(std::vector<FaultRule> rules) {
    std::lock_guard lock(mutex_);
    for (auto& r : rules)
        rules_.push_back(std::move(r));
}

void FaultRules::clear() {
    std::lock_guard lock(mutex_);
    rules_.clear();
}

std::optional<FaultRule> FaultRules::take(const std::string& path) {
    std::lock_guard lock(mutex_);
    for (auto it = rules_.begin(); it != rules_.end(); ++it) {
        if (path.compare(0, it->pathPrefix.size(), it->pathPrefix) != 0) continue;
        FaultRule chosen = *it;
        // The copy above is made first because erasing destroys the rule: a count of 1 drops to 0
        // and goes.
        if (it->remaining && --*it->remaining <= 0) rules_.erase(it);
        return chosen;
    }
    return std::nullopt;
}

void FaultRules::delay(std::chrono::milliseconds ms) {
    std::unique_lock lock(mutex_);
    // The mutex is released while waiting, so other threads can still take rules.
    wake_.wait_for(lock, ms, [this] { return stopping_; });
}

void FaultRules::shutdown() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
}

} // namespace lt::server
