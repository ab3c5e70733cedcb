#pragma once
// One small text fetched from the package hosts: the main address first, the fallback address when the
// main one gives no successful answer. Owns its request: destroying the fetch cancels it and runs no
// callback.
#include "engine/net/HttpClient.h"
#include "engine/packages/RemoteServices.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace lt {

class RemoteFetch {
public:
    using Done = std::function<void(bool ok, const std::string& body, const std::string& error)>;

    /// Starts fetching `fileName` (+ `query`, e.g. "?t=123") with the given time-out per host, accepting at
    /// most `maxBytes`. `done` runs once on the main thread unless the fetch is destroyed first.
    RemoteFetch(HttpClient& http, const RemoteServices& remote, std::string fileName, std::string query,
                std::chrono::milliseconds timeout, std::size_t maxBytes, Done done);

    /// After a failure: every host asked answered HTTP 404 (the file is not there, rather than unreachable).
    bool notFound() const { return notFound_; }

private:
    void send(const std::string& url, bool isFallback);

    HttpClient& http_;
    std::string fallbackUrl_;
    std::chrono::milliseconds timeout_;
    std::size_t maxBytes_;
    Done done_;
    std::string mainError_;
    bool notFound_ = true;
    HttpRequestHandle request_;
};

/// "HTTP 404" / libcurl's text: what a failed answer says, for error texts.
std::string describeHttpFailure(const HttpResponse& response);

} // namespace lt
