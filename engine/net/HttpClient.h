#pragma once
// HTTP client on libcurl's multi interface: all transfers run on one worker thread, every callback is
// handed to the owner's main thread through its poster.
#include <memory>
#include <string>

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpRequestHandle.h"
#include "engine/net/HttpRequestState.h"
#include "engine/net/HttpResponse.h"
#include "engine/net/MainThreadPoster.h"

namespace lt {

class HttpWorker;

struct HttpClientOptions {
    /// Certificate bundle for servers' certificates; empty uses the system store. Verification of the
    /// peer and of its host name is always on.
    std::string caBundlePath;
    std::string userAgent; ///< empty: none sent
};

class HttpClient {
public:
    explicit HttpClient(MainThreadPoster poster, HttpClientOptions options = {});
    /// Stops every transfer still running; none of their callbacks runs afterwards.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Starts `request` at once (there is no queue and no limit on parallel requests). `onComplete` runs
    /// once through the poster unless the request is cancelled first; `onProgress`, when given, runs
    /// now and then while the body arrives. Dropping the returned handle cancels the request.
    [[nodiscard]] HttpRequestHandle send(HttpRequest request, HttpCompletion onComplete,
                                         HttpProgress onProgress = {});

    /// Requests started and not yet handed back or cancelled (worker side).
    std::size_t runningCount() const;

private:
    std::shared_ptr<HttpWorker> worker_;
};

} // namespace lt
