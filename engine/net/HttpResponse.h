#pragma once
// What a finished request hands back to its owner.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/net/HttpRequest.h"

namespace lt {

/// The outcome the app maps to its own state texts.
enum class HttpResult {
    InProgress,          // not finished yet (never delivered in a completion)
    Success,             // an answer with a status below 400
    ConnectionError,     // no complete answer: refused, unresolved, timed out, cut off
    ProtocolError,       // an answer with status 400 or above
    DataProcessingError, // the answer arrived but could not be stored: file error, size limit, bad range
};

/// How the transfer itself ended, finer than HttpResult for transport failures.
enum class HttpEndState {
    Finished,           // an answer was received, whatever its status
    Error,              // any other transport or storage failure
    Aborted,            // cancelled by its owner (never delivered: a cancelled request runs no callback)
    ConnectionTimedOut, // the connection was not made within the connect time-out
    TimedOut,           // the request did not finish within its time-out
};

struct HttpResponse {
    HttpResult result = HttpResult::InProgress;
    HttpEndState endState = HttpEndState::Error;
    /// Status of the final answer (after redirects); 0 when there was none.
    long status = 0;
    /// Headers of the final answer, names as the server sent them.
    std::vector<HttpHeader> headers;
    /// In-memory body; for a download, only a non-2xx answer's body lands here.
    std::string body;
    /// The download's file when the body went to disk; empty otherwise.
    std::string filePath;
    /// libcurl's error text for a transport failure; our own text for a storage failure.
    std::string error;
    /// Body bytes received by the last attempt.
    std::uint64_t downloadedBytes = 0;
    /// Attempts made, retries included.
    int attempts = 0;

    /// First header with this name (case-insensitive), or "" when absent.
    std::string header(const std::string& name) const;
    bool ok() const { return result == HttpResult::Success; }
};

} // namespace lt
