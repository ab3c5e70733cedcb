/*
 * Ties a request's life to its owner through a shared state and a weak link to the worker.
 * Destruction and move assignment both go through cancel(), while detach() lets go without
 * stopping anything. An empty handle does nothing in either.
 */
#include "engine/net/HttpRequestHandle.h"

#include "engine/net/HttpRequestState.h"
#include "engine/net/HttpWorker.h"

namespace lt {

HttpRequestHandle::HttpRequestHandle(std::shared_ptr<HttpRequestState> state, std::weak_ptr<HttpWorker> worker)
    : state_(std::move(state)), worker_(std::move(worker)) {}

HttpRequestHandle::~HttpRequestHandle() { cancel(); }

// Moving empties the source's pointers, so its destructor cancels nothing.
HttpRequestHandle::HttpRequestHandle(HttpRequestHandle&& other) noexcept
    : state_(std::move(other.state_)), worker_(std::move(other.worker_)) {}

HttpRequestHandle& HttpRequestHandle::operator=(HttpRequestHandle&& other) noexcept {
    if (this != &other) {
        cancel();
        state_ = std::move(other.state_);
        worker_ = std::move(other.worker_);
    }
    return *this;
}

void HttpRequestHandle::cancel() {
    // The exchange lets only the first cancellation reach the worker. If the client is already
    // gone, lock() gives null and only the flag is set.
    if (state_ && !state_->completed && !state_->cancelled.exchange(true)) {
        if (auto worker = worker_.lock()) worker->cancel(state_->id);
    }
    detach();
}

void HttpRequestHandle::detach() {
    state_.reset();
    worker_.reset();
}

bool HttpRequestHandle::active() const { return state_ && !state_->completed && !state_->cancelled.load(); }

} // namespace lt
