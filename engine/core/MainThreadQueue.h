#pragma once
// Work that other threads hand to the main thread: posted from anywhere, run by the frame loop at the
// start of each frame, in the order posted.
#include <functional>
#include <mutex>
#include <vector>

namespace lt {

class MainThreadQueue {
public:
    /// Thread-safe.
    void post(std::function<void()> fn) {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(fn));
    }
    /// Runs everything posted so far (main thread only); returns how many ran.
    std::size_t drain() {
        std::vector<std::function<void()>> batch;
        {
            std::lock_guard lock(mutex_);
            batch.swap(pending_);
        }
        for (auto& fn : batch) fn();
        return batch.size();
    }
    bool empty() const {
        std::lock_guard lock(mutex_);
        return pending_.empty();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

} // namespace lt
