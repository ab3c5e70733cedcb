/*
 * Tries up to two addresses, one after the other: the constructor sends to the main one, and the
 * response callback reports the body, sends again to the fallback, or reports failure with both
 * reasons joined.
 */
#include "engine/packages/RemoteFetch.h"

namespace lt {

std::string describeHttpFailure(const HttpResponse& response) {
    if (response.result == HttpResult::ProtocolError) return "HTTP " + std::to_string(response.status);
    if (!response.error.empty()) return response.error;
    return response.status ? "HTTP " + std::to_string(response.status) : std::string("no answer");
}

RemoteFetch::RemoteFetch(HttpClient& http, const RemoteServices& remote, std::string fileName, std::string query,
                         std::chrono::milliseconds timeout, std::size_t maxBytes, Done done)
    : http_(http),
      fallbackUrl_(remote.remoteFallbackUrl(fileName) + query),
      timeout_(timeout),
      maxBytes_(maxBytes),
      done_(std::move(done)) {
    send(remote.remoteMainUrl(fileName) + query, false);
}

void RemoteFetch::send(const std::string& url, bool isFallback) {
    HttpRequest request = HttpRequest::get(url);
    request.timeout = timeout_;
    request.connectTimeout = timeout_;
    request.maxBodyBytes = maxBytes_;
    request_ = http_.send(std::move(request), [this, url, isFallback](const HttpResponse& response) {
        if (response.ok()) {
            done_(true, response.body, {});
            return;
        }
        // Starts true and is cleared by any other failure, so 404 from both hosts keeps it true,
        // while 404 followed by 500 makes it false.
        if (response.status != 404) notFound_ = false;
        const std::string why = url + ": " + describeHttpFailure(response);
        // When both addresses are the same URL, the second try is skipped and the first failure is
        // final.
        if (!isFallback && fallbackUrl_ != url) {
            mainError_ = why;
            send(fallbackUrl_, true);
            return;
        }
        done_(false, {}, mainError_.empty() ? why : mainError_ + "; " + why);
    });
}

} // namespace lt
