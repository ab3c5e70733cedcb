#pragma once
// One request's libcurl easy handle with its body sink, across its attempts. Worker thread only.
#include <curl/curl.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpRequestState.h"
#include "engine/net/HttpResponse.h"

namespace lt {

struct HttpClientOptions;

/// Whether a redirect from `from` to `to` may be followed: only to http or https, and never from https
/// down to http.
bool isRedirectAllowed(const std::string& from, const std::string& to);

class HttpTransfer {
public:
    using ProgressNotifier = std::function<void(const std::shared_ptr<HttpRequestState>&)>;

    HttpTransfer(std::shared_ptr<HttpRequestState> state, HttpRequest request, ProgressNotifier notify);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    /// Builds the easy handle. False when the request cannot be sent; response() then holds the failure.
    bool prepare(const HttpClientOptions& options);
    CURL* easy() const { return easy_; }
    const std::shared_ptr<HttpRequestState>& state() const { return state_; }

    /// Called when libcurl is done with an attempt. True: run another attempt (already reset, ready to be
    /// added again). False: response() is final.
    bool finishAttempt(CURLcode code);
    /// Hands the final response out (once).
    HttpResponse takeResponse() { return std::move(response_); }
    /// The request was cancelled or the client is going away: closes the file and applies the
    /// partial-file rule.
    void abandon();

private:
    static size_t onWrite(char* data, size_t size, size_t count, void* self);
    static size_t onHeader(char* data, size_t size, size_t count, void* self);
    bool beginBody();
    bool writeToFile(const char* data, size_t size);
    void closeFile();
    void dropPartialFile();
    void fail(HttpResult result, HttpEndState end, std::string error);
    void resetAttempt();
    void applyRange();
    void applyMethodAndHeaders();
    /// After a 3xx answer: points the handle at its Location and resets it. False when the answer stands
    /// (no Location) or the redirect was refused (response() then holds the failure).
    bool followRedirect();
    void reportProgress(bool force);

    std::shared_ptr<HttpRequestState> state_;
    HttpRequest request_;
    ProgressNotifier notify_;
    HttpResponse response_;

    CURL* easy_ = nullptr;
    curl_slist* headerList_ = nullptr;
    std::string rangeText_;
    std::string origin_;                 // scheme://host:port the request was made for
    long redirects_ = 0;
    char errorBuffer_[CURL_ERROR_SIZE] = {};

    bool bodyStarted_ = false;
    bool toFile_ = false;
    int fd_ = -1;
    bool touchedFile_ = false;           // this request created, truncated or appended to the file
    std::uint64_t keptBytes_ = 0;        // bytes of the file a 206 answer continues
    std::uint64_t progressBase_ = 0;     // kept bytes counted into progress
    std::string storageError_;           // why our sink refused the body (turns a write error into ours)
    std::chrono::steady_clock::time_point lastProgress_{};
};

} // namespace lt
