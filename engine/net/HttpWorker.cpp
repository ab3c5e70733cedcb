/*
 * Runs HTTP requests on one worker thread around a curl multi handle. Other threads only append to
 * two mutex-guarded queues and wake the poll; the loop swaps the queues out, admits new requests,
 * drops cancelled ones, drives curl and collects finished attempts. Results and progress travel
 * back as tasks handed to the poster, and a shared alive flag silences those tasks after shutdown.
 */
#include "engine/net/HttpWorker.h"

#include <cassert>

namespace lt {
namespace {

constexpr int kIdlePollMs = 1000; // only a safety net: new work and cancels wake the poll at once

void initCurlOnce() {
    // A static local is initialised once even when several workers are constructed at the same
    // time, so curl_global_init() is not repeated.
    static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    assert(done && "HttpWorker: curl_global_init() failed");
    (void)done;
}

} // namespace

HttpWorker::HttpWorker(MainThreadPoster poster, HttpClientOptions options)
    : poster_(std::move(poster)), options_(std::move(options)) {
    assert(poster_ && "HttpClient::HttpClient(): a main-thread poster is required");
    initCurlOnce();
    multi_ = curl_multi_init();
    assert(multi_ && "HttpClient::HttpClient(): curl_multi_init() failed");
    // The thread starts last because run() uses multi_ and the options straight away.
    thread_ = std::thread([this] { run(); });
}

HttpWorker::~HttpWorker() {
    // The thread must be joined before the multi handle it works on is freed.
    shutdown();
    curl_multi_cleanup(multi_);
}

void HttpWorker::start(std::shared_ptr<HttpRequestState> state, HttpRequest request) {
    // Counted before the request is queued: were the worker to finish it first, the unsigned count
    // would wrap below zero.
    ++running_;
    {
        std::lock_guard lock(mutex_);
        incoming_.push_back({std::move(state), std::move(request)});
    }
    curl_multi_wakeup(multi_);
}

void HttpWorker::cancel(std::uint64_t id) {
    {
        std::lock_guard lock(mutex_);
        cancels_.push_back(id);
    }
    curl_multi_wakeup(multi_);
}

void HttpWorker::shutdown() {
    alive_->store(false);
    {
        std::lock_guard lock(mutex_);
        // A second call, such as the destructor's after an explicit shutdown, ends here.
        if (stopping_) return;
        stopping_ = true;
    }
    curl_multi_wakeup(multi_);
    if (thread_.joinable()) thread_.join();
}

void HttpWorker::run() {
    for (;;) {
        std::vector<Incoming> incoming;
        std::vector<std::uint64_t> cancels;
        {
            // The lock covers only the swap, so start() and cancel() do not wait while curl is
            // working.
            std::lock_guard lock(mutex_);
            if (stopping_) break;
            incoming.swap(incoming_);
            cancels.swap(cancels_);
        }
        // Admit before cancelling: a request cancelled right after it was sent arrives in the same batch.
        for (auto& in : incoming) admit(std::move(in));
        for (const auto id : cancels) drop(id);

        int stillRunning = 0;
        curl_multi_perform(multi_, &stillRunning);
        collectFinished();
        curl_multi_poll(multi_, nullptr, 0, kIdlePollMs, nullptr);
    }
    for (auto& [id, transfer] : transfers_) {
        // Each easy handle leaves the multi handle before clear() destroys the transfer behind it.
        curl_multi_remove_handle(multi_, transfer->easy());
        transfer->abandon();
    }
    transfers_.clear();
    std::lock_guard lock(mutex_);
    incoming_.clear(); // never started: no file of theirs was touched
    running_ = 0;
}

void HttpWorker::admit(Incoming in) {
    // Read first, because the state is moved into the transfer on the next line.
    const auto id = in.state->id;
    auto transfer = std::make_unique<HttpTransfer>(std::move(in.state), std::move(in.request),
                                                   [this](const auto& s) { notifyProgress(s); });
    if (!transfer->prepare(options_)) {
        complete(std::move(transfer));
        return;
    }
    if (curl_multi_add_handle(multi_, transfer->easy()) != CURLM_OK) {
        // Leave the transfer's response as prepared; report it as a failure of its own.
        transfer->finishAttempt(CURLE_FAILED_INIT);
        complete(std::move(transfer));
        return;
    }
    transfers_.emplace(id, std::move(transfer));
}

void HttpWorker::drop(std::uint64_t id) {
    const auto it = transfers_.find(id);
    if (it == transfers_.end()) return; // already finished: its completion task will see the cancel flag
    curl_multi_remove_handle(multi_, it->second->easy());
    it->second->abandon();
    transfers_.erase(it);
    // A dropped transfer does not pass through complete(), so it is taken off the count here and
    // no completion is posted for it.
    --running_;
}

void HttpWorker::collectFinished() {
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        HttpTransfer* raw = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
        const CURLcode code = msg->data.result; // msg is invalid after the handle is removed
        curl_multi_remove_handle(multi_, raw->easy());
        const auto it = transfers_.find(raw->state()->id);
        assert(it != transfers_.end() && "HttpWorker::collectFinished(): unknown transfer");
        // A retry stays in transfers_ under its id and stays counted, so cancel() still finds it
        // between attempts.
        if (raw->finishAttempt(code)) {
            curl_multi_add_handle(multi_, raw->easy());
            continue;
        }
        auto transfer = std::move(it->second);
        transfers_.erase(it);
        complete(std::move(transfer));
    }
}

void HttpWorker::complete(std::unique_ptr<HttpTransfer> transfer) {
    auto state = transfer->state();
    // Shared, because a std::function must be copyable; copies of the task then share one response
    // body.
    auto response = std::make_shared<HttpResponse>(transfer->takeResponse());
    transfer.reset(); // the file is closed before the owner hears of it
    poster_([state, response, alive = alive_] {
        if (!alive->load() || state->cancelled.load() || state->completed) return;
        // Marked before the callback runs, so a progress task still in the queue finds the request
        // completed and stays silent.
        state->completed = true;
        state->onProgress = nullptr;
        auto callback = std::move(state->onComplete);
        if (callback) callback(*response);
    });
    --running_; // after posting: once the count reads zero, every completion is in the owner's queue
}

void HttpWorker::notifyProgress(const std::shared_ptr<HttpRequestState>& state) {
    // At most one progress task per request is queued: three notifications before the task runs
    // give one report with the newest count.
    if (state->progressQueued.exchange(true)) return;
    poster_([state, alive = alive_] {
        // Cleared before the count is read, so bytes arriving after that read can queue another
        // task and are not lost.
        state->progressQueued.store(false);
        if (!alive->load() || state->cancelled.load() || state->completed || !state->onProgress) return;
        const auto received = state->receivedBytes.load();
        if (received == state->lastReportedBytes) return;
        state->lastReportedBytes = received;
        state->onProgress(received, state->totalBytes.load());
    });
}

} // namespace lt
