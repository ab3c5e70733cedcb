#pragma once
// Shared between a request's handle (main thread) and its transfer (worker thread). Internal.
#include <atomic>
#include <cstdint>
#include <functional>

#include "engine/net/HttpResponse.h"

namespace lt {

using HttpCompletion = std::function<void(const HttpResponse&)>;
/// Bytes received so far and the expected total (-1 when the server did not say). For a resumed
/// download both count the whole file, the kept bytes included.
using HttpProgress = std::function<void(std::uint64_t received, std::int64_t total)>;

struct HttpRequestState {
    std::uint64_t id = 0;
    /// Set on the main thread; every posted callback checks it there, so once cancel() returns nothing of
    /// this request runs any more.
    std::atomic<bool> cancelled{false};

    // Main thread only.
    bool completed = false;
    HttpCompletion onComplete;
    HttpProgress onProgress;
    std::uint64_t lastReportedBytes = UINT64_MAX;

    // Written by the worker, read by the posted progress task.
    bool wantsProgress = false;
    std::atomic<std::uint64_t> receivedBytes{0};
    std::atomic<std::int64_t> totalBytes{-1};
    /// At most one progress task per request waits in the poster's queue; it reads the newest figures
    /// when it runs, so a slow main thread gets fewer, fresher reports instead of a backlog.
    std::atomic<bool> progressQueued{false};
};

} // namespace lt
