#pragma once
// The client's worker thread: owns the multi handle and every running transfer. Internal.
#include <curl/curl.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/net/HttpClient.h"
#include "engine/net/HttpTransfer.h"

namespace lt {

class HttpWorker {
public:
    HttpWorker(MainThreadPoster poster, HttpClientOptions options);
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    /// Any thread: queues the request and wakes the worker.
    void start(std::shared_ptr<HttpRequestState> state, HttpRequest request);
    /// Any thread: stops the transfer of that request if it is still running.
    void cancel(std::uint64_t id);
    /// Stops the thread; afterwards no task posted by this worker runs its callbacks.
    void shutdown();
    std::size_t runningCount() const { return running_.load(); }

private:
    struct Incoming {
        std::shared_ptr<HttpRequestState> state;
        HttpRequest request;
    };

    void run();
    void admit(Incoming incoming);
    void drop(std::uint64_t id);
    void collectFinished();
    void complete(std::unique_ptr<HttpTransfer> transfer);
    void notifyProgress(const std::shared_ptr<HttpRequestState>& state);

    MainThreadPoster poster_;
    HttpClientOptions options_;
    /// Cleared by shutdown(); tasks already queued on the main thread check it before running callbacks.
    std::shared_ptr<std::atomic<bool>> alive_ = std::make_shared<std::atomic<bool>>(true);
    CURLM* multi_ = nullptr;

    std::mutex mutex_; // guards incoming_, cancels_, stopping_
    std::vector<Incoming> incoming_;
    std::vector<std::uint64_t> cancels_;
    bool stopping_ = false;

    // Worker thread only.
    std::unordered_map<std::uint64_t, std::unique_ptr<HttpTransfer>> transfers_;

    std::atomic<std::size_t> running_{0};
    std::thread thread_;
};

} // namespace lt
