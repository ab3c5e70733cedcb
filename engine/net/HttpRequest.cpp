/*
 * Builds ready-made requests for the common cases. Each starts from a default HttpRequest, whose
 * method is GET, and sets only what differs, so callers can still adjust headers, time-outs or
 * retries before sending.
 */
#include "engine/net/HttpRequest.h"

#include "engine/net/UrlEncoding.h"

namespace lt {

HttpRequest HttpRequest::get(std::string url) {
    HttpRequest r;
    r.url = std::move(url);
    return r;
}

HttpRequest HttpRequest::postJson(std::string url, std::string json) {
    HttpRequest r;
    r.method = HttpMethod::Post;
    r.url = std::move(url);
    r.body = std::move(json);
    r.contentType = "application/json; charset=utf-8";
    return r;
}

HttpRequest HttpRequest::postForm(std::string url, const HttpFields& fields) {
    HttpRequest r;
    r.method = HttpMethod::Post;
    r.url = std::move(url);
    // Encoding happens here, so later changes to the caller's fields do not affect the request.
    r.body = formEncode(fields);
    r.contentType = "application/x-www-form-urlencoded";
    return r;
}

HttpRequest HttpRequest::download(std::string url, std::string path) {
    HttpRequest r;
    r.url = std::move(url);
    r.downloadPath = std::move(path);
    return r;
}

} // namespace lt
