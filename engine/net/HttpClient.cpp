/*
 * Joins the three parties to a request: a shared state with the callbacks, the worker that runs
 * the transfer, and the handle through which the owner can cancel. The handle refers to the worker
 * weakly, so it may outlive the client.
 */
#include "engine/net/HttpClient.h"

#include <atomic>
#include <cassert>

#include "engine/net/HttpWorker.h"

namespace lt {

HttpClient::HttpClient(MainThreadPoster poster, HttpClientOptions options)
    : worker_(std::make_shared<HttpWorker>(std::move(poster), std::move(options))) {}

HttpClient::~HttpClient() { worker_->shutdown(); }

HttpRequestHandle HttpClient::send(HttpRequest request, HttpCompletion onComplete, HttpProgress onProgress) {
    assert((request.method == HttpMethod::Post || request.body.empty()) &&
           "HttpClient::send(): a GET request cannot carry a body");
    // The counter is shared by all clients in the process, so ids do not repeat between them.
    static std::atomic<std::uint64_t> nextId{1};
    auto state = std::make_shared<HttpRequestState>();
    state->id = nextId.fetch_add(1);
    state->onComplete = std::move(onComplete);
    // This must be read before the next line moves the callback away.
    state->wantsProgress = static_cast<bool>(onProgress);
    state->onProgress = std::move(onProgress);
    worker_->start(state, std::move(request));
    return HttpRequestHandle(std::move(state), worker_);
}

std::size_t HttpClient::runningCount() const { return worker_->runningCount(); }

} // namespace lt
