/*
 * Counts requests per path under a mutex; a snapshot is a copy, so the caller reads it without the
 * lock.
 */
#include "tools/server/RequestStats.h"

namespace lt::server {

void RequestStats::count(const std::string& path) {
    std::lock_guard lock(mutex_);
    ++counts_[path];
}

std::map<std::string, std::int64_t> RequestStats::snapshot() {
    std::lock_guard lock(mutex_);
    return counts_;
}

void RequestStats::reset() {
    std::lock_guard lock(mutex_);
    counts_.clear();
}

} // namespace lt::server
