#pragma once
// The owner's hold on one request: dropping it cancels the request.
#include <cstdint>
#include <memory>

namespace lt {

struct HttpRequestState;
class HttpWorker;

/// Move-only. While a handle holds a request, the request's callbacks may run (on the main thread);
/// after cancel(), or after the handle is destroyed or assigned over, none of them runs and the
/// transfer is stopped. A request whose owner needs no answer is detach()ed and runs to its end.
class HttpRequestHandle {
public:
    HttpRequestHandle() = default;
    HttpRequestHandle(std::shared_ptr<HttpRequestState> state, std::weak_ptr<HttpWorker> worker);
    ~HttpRequestHandle();
    HttpRequestHandle(HttpRequestHandle&&) noexcept;
    HttpRequestHandle& operator=(HttpRequestHandle&&) noexcept;
    HttpRequestHandle(const HttpRequestHandle&) = delete;
    HttpRequestHandle& operator=(const HttpRequestHandle&) = delete;

    /// Stops the request; no callback of it runs after this returns. Harmless when already finished.
    void cancel();
    /// Lets the request run to its end without this handle; its completion still runs.
    void detach();
    /// True until the completion has run or the request was cancelled or detached.
    bool active() const;

private:
    std::shared_ptr<HttpRequestState> state_;
    std::weak_ptr<HttpWorker> worker_;
};

} // namespace lt
