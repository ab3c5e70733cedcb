#pragma once
// One HTTP request as the owner describes it; the client copies it when the request is sent.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lt {

enum class HttpMethod { Get, Post };

using HttpHeader = std::pair<std::string, std::string>;
using HttpFields = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    /// Extra request headers, sent in this order. "Content-Type" comes from `contentType`.
    std::vector<HttpHeader> headers;
    /// Request body for POST; an empty body is sent as "Content-Length: 0".
    std::string body;
    /// Content type of `body`; empty sends no Content-Type header.
    std::string contentType;

    /// Zero keeps libcurl's own default (300 s to connect, no overall limit).
    std::chrono::milliseconds connectTimeout{0};
    std::chrono::milliseconds timeout{0};
    /// How often the request is run again after a transport failure. An HTTP error status is an answer,
    /// so it is never retried.
    int retries = 0;

    /// Non-empty: a 2xx body is streamed into this file instead of memory. The file is created (or
    /// replaced) when the first body byte arrives; any other status leaves it untouched and puts the
    /// body into the response instead.
    std::string downloadPath;
    /// Set: the request carries "Range: bytes=N-". For a download, N bytes already in `downloadPath` are
    /// kept and a 206 answer is appended to them; a 200 answer replaces the file. A file shorter than N
    /// resumes from its real length.
    std::optional<std::uint64_t> rangeFrom;
    /// A failed download removes the file it wrote, unless this is set (to resume later).
    bool keepPartialFile = false;
    /// Largest in-memory body accepted; more ends the request with DataProcessingError. Zero: no limit.
    std::size_t maxBodyBytes = 0;

    /// GET `url`.
    static HttpRequest get(std::string url);
    /// POST `json` with "Content-Type: application/json; charset=utf-8".
    static HttpRequest postJson(std::string url, std::string json);
    /// POST the fields url-encoded ("application/x-www-form-urlencoded"), in their order.
    static HttpRequest postForm(std::string url, const HttpFields& fields);
    /// GET `url` streamed into `path`.
    static HttpRequest download(std::string url, std::string path);
};

} // namespace lt
