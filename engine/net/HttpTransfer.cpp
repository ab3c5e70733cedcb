#include "engine/net/HttpTransfer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string_view>

#include "engine/net/HttpClient.h"

namespace lt {
namespace {

// Least time between two progress notices; the final one of a successful transfer ignores it.
constexpr auto kProgressInterval = std::chrono::milliseconds(50);
constexpr long kMaxRedirects = 10;
constexpr long kDownloadBufferBytes = 128 * 1024;

bool hasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

/// Failures that a second attempt may not meet; everything else (bad URL, certificate, our own storage
/// errors, too many redirects) would fail the same way again.
bool isTransient(CURLcode code) {
    switch (code) {
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
    case CURLE_SSL_CONNECT_ERROR:
        return true;
    default:
        return false;
    }
}

/// Failures that prove the request never reached the server (no connection was made), so that even a
/// request that is not safe to repeat (a POST) may be sent again.
bool nothingWasSent(CURLcode code, CURL* easy) {
    switch (code) {
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_SSL_CONNECT_ERROR:
        return true;
    case CURLE_OPERATION_TIMEDOUT: {
        curl_off_t connected = 0;
        curl_easy_getinfo(easy, CURLINFO_CONNECT_TIME_T, &connected);
        return connected == 0;
    }
    default:
        return false;
    }
}

bool isRedirect(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

/// Scheme of an absolute URL in lower case ("https"), or empty.
std::string schemeOf(std::string_view url) {
    const auto colon = url.find("://");
    if (colon == std::string_view::npos) return {};
    std::string s(url.substr(0, colon));
    for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return s;
}

/// "scheme://host:port" of an absolute URL in lower case, with the scheme's default port made explicit;
/// empty when the URL cannot be parsed.
std::string originOf(const std::string& url) {
    CURLU* u = curl_url();
    if (!u) return {};
    std::string origin;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        char* port = nullptr;
        if (curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
            curl_url_get(u, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
            origin = std::string(scheme) + "://" + host + ":" + port;
            for (char& c : origin) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        }
        curl_free(scheme);
        curl_free(host);
        curl_free(port);
    }
    curl_url_cleanup(u);
    return origin;
}

/// Start offset of "bytes START-END/TOTAL", or -1.
long long contentRangeStart(std::string_view value) {
    value = trim(value);
    if (value.substr(0, 6) != "bytes ") return -1;
    value.remove_prefix(6);
    long long start = 0;
    size_t i = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
        // Stopping at this bound leaves room for multiplying by ten and adding a digit up to 9
        // without signed overflow.
        if (start > (LLONG_MAX - 9) / 10) return -1;
        start = start * 10 + (value[i] - '0');
    }
    return (i > 0 && i < value.size() && value[i] == '-') ? start : -1;
}

} // namespace

bool isRedirectAllowed(const std::string& from, const std::string& to) {
    const std::string a = schemeOf(from);
    const std::string b = schemeOf(to);
    if (b != "http" && b != "https") return false;
    return !(a == "https" && b == "http");
}

HttpTransfer::HttpTransfer(std::shared_ptr<HttpRequestState> state, HttpRequest request, ProgressNotifier notify)
    : state_(std::move(state)), request_(std::move(request)), notify_(std::move(notify)) {}

HttpTransfer::~HttpTransfer() {
    closeFile();
    // The easy handle goes first because it still refers to the header list, which libcurl does
    // not copy.
    if (easy_) curl_easy_cleanup(easy_);
    curl_slist_free_all(headerList_);
}

bool HttpTransfer::prepare(const HttpClientOptions& options) {
    response_.attempts = 1;
    for (const auto& [name, value] : request_.headers) {
        // A value taken from outside data (a token from a reply) must not be able to add headers.
        if (name.empty() || hasLineBreak(name) || name.find(':') != std::string::npos || hasLineBreak(value)) {
            fail(HttpResult::ConnectionError, HttpEndState::Error, "invalid request header: " + name);
            return false;
        }
    }
    if (hasLineBreak(request_.contentType)) {
        fail(HttpResult::ConnectionError, HttpEndState::Error, "invalid content type");
        return false;
    }

    easy_ = curl_easy_init();
    if (!easy_) {
        fail(HttpResult::ConnectionError, HttpEndState::Error, "cannot create a transfer");
        return false;
    }
    toFile_ = !request_.downloadPath.empty();
    if (toFile_ && request_.rangeFrom) {
        struct stat st {};
        const std::uint64_t have = ::stat(request_.downloadPath.c_str(), &st) == 0 && S_ISREG(st.st_mode)
                                       ? static_cast<std::uint64_t>(st.st_size)
                                       : 0;
        keptBytes_ = std::min(*request_.rangeFrom, have);
    } else if (request_.rangeFrom) {
        keptBytes_ = *request_.rangeFrom;
    }

    curl_easy_setopt(easy_, CURLOPT_URL, request_.url.c_str());
    curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorBuffer_);
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed here, not by libcurl: it would send our own headers (the sign-in token) to
    // whatever host a redirect names, and go from https to http.
    curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.caBundlePath.empty()) curl_easy_setopt(easy_, CURLOPT_CAINFO, options.caBundlePath.c_str());
    if (!options.userAgent.empty()) curl_easy_setopt(easy_, CURLOPT_USERAGENT, options.userAgent.c_str());
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &HttpTransfer::onWrite);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &HttpTransfer::onHeader);
    curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
    if (request_.connectTimeout.count() > 0)
        curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request_.connectTimeout.count()));
    if (request_.timeout.count() > 0)
        curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, static_cast<long>(request_.timeout.count()));
    if (toFile_) curl_easy_setopt(easy_, CURLOPT_BUFFERSIZE, kDownloadBufferBytes);

    origin_ = originOf(request_.url);
    applyMethodAndHeaders();
    applyRange();
    return true;
}

void HttpTransfer::applyMethodAndHeaders() {
    curl_slist_free_all(headerList_);
    headerList_ = nullptr;
    for (const auto& [name, value] : request_.headers)
        headerList_ = curl_slist_append(headerList_, (name + ": " + value).c_str());
    if (!request_.contentType.empty())
        headerList_ = curl_slist_append(headerList_, ("Content-Type: " + request_.contentType).c_str());
    if (request_.method == HttpMethod::Post) {
        // Bodies are small and already in memory: waiting for "100 Continue" only adds a round trip.
        headerList_ = curl_slist_append(headerList_, "Expect:");
        curl_easy_setopt(easy_, CURLOPT_POST, 1L);
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body.size()));
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, request_.body.data());
    } else {
        curl_easy_setopt(easy_, CURLOPT_HTTPGET, 1L);
    }
    curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headerList_);
}

bool HttpTransfer::followRedirect() {
    char* location = nullptr;
    curl_easy_getinfo(easy_, CURLINFO_REDIRECT_URL, &location);
    if (!location || !*location) return false; // a 3xx without a usable Location is the answer itself
    const std::string next = location;
    if (++redirects_ > kMaxRedirects) {
        fail(HttpResult::ConnectionError, HttpEndState::Error, "too many redirects");
        return false;
    }
    if (!isRedirectAllowed(request_.url, next)) {
        fail(HttpResult::ConnectionError, HttpEndState::Error, "redirect refused: " + schemeOf(request_.url) +
                                                                   " to " + schemeOf(next));
        return false;
    }
    // Our own headers were meant for the host the request was made for; another host never sees them.
    if (originOf(next) != origin_) request_.headers.clear();
    // As browsers do: 303, and 301/302 after a POST, continue as a GET without the body.
    if (request_.method == HttpMethod::Post &&
        (response_.status == 303 || response_.status == 301 || response_.status == 302)) {
        request_.method = HttpMethod::Get;
        request_.body.clear();
        request_.contentType.clear();
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, nullptr);
    }
    request_.url = next;
    curl_easy_setopt(easy_, CURLOPT_URL, request_.url.c_str());
    applyMethodAndHeaders();
    const int attempts = response_.attempts;
    resetAttempt();
    response_.attempts = attempts; // a redirect is not another attempt
    return true;
}

void HttpTransfer::applyRange() {
    if (!request_.rangeFrom) return;
    // An open-ended range: 600 kept bytes give "600-". The value comes from keptBytes_, not
    // rangeFrom, so that it fits what is really on disk.
    rangeText_ = std::to_string(keptBytes_) + "-";
    curl_easy_setopt(easy_, CURLOPT_RANGE, rangeText_.c_str());
}

size_t HttpTransfer::onHeader(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<HttpTransfer*>(self);
    const size_t n = size * count;
    std::string_view line(data, n);
    // libcurl delivers one header line per call, and a status line opens each answer in a redirect
    // chain.
    if (line.substr(0, 5) == "HTTP/") {
        t->response_.headers.clear(); // a redirect or an interim answer: only the last one counts
        return n;
    }
    // Splitting at the first colon keeps those inside a value, as in a URL. The blank line that
    // ends the headers has no colon and is skipped.
    const auto colon = line.find(':');
    if (colon != std::string_view::npos && colon > 0)
        t->response_.headers.emplace_back(std::string(trim(line.substr(0, colon))),
                                          std::string(trim(line.substr(colon + 1))));
    return n;
}

bool HttpTransfer::beginBody() {
    bodyStarted_ = true;
    long status = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    response_.status = status;
    curl_off_t length = -1;
    curl_easy_getinfo(easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    const bool success = status >= 200 && status < 300;
    if (!toFile_ || !success) {
        toFile_ = false; // an error page is kept in memory, the file stays as it was
        progressBase_ = 0;
    } else {
        const bool continues = status == 206 && request_.rangeFrom && keptBytes_ > 0;
        if (continues && contentRangeStart(response_.header("Content-Range")) != static_cast<long long>(keptBytes_)) {
            storageError_ = "the server answered a different range than asked for";
            return false;
        }
        if (!continues) keptBytes_ = 0; // the whole body comes again: nothing of the old file is kept
        fd_ = ::open(request_.downloadPath.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ < 0) {
            storageError_ = "cannot open " + request_.downloadPath + ": " + std::strerror(errno);
            return false;
        }
        touchedFile_ = true;
        // Truncate only when the file holds more than is kept: truncating a file that is already the right
        // length (a new, empty one above all) makes ext4 flush it on close, which costs a large download dearly.
        struct stat st {};
        if (::fstat(fd_, &st) != 0) {
            storageError_ = "cannot prepare " + request_.downloadPath + ": " + std::strerror(errno);
            return false;
        }
        const bool needsTruncate = static_cast<std::uint64_t>(st.st_size) != keptBytes_;
        if ((needsTruncate && ::ftruncate(fd_, static_cast<off_t>(keptBytes_)) != 0) ||
            ::lseek(fd_, static_cast<off_t>(keptBytes_), SEEK_SET) < 0) {
            storageError_ = "cannot prepare " + request_.downloadPath + ": " + std::strerror(errno);
            return false;
        }
        progressBase_ = keptBytes_;
    }
    state_->totalBytes.store(length >= 0 ? static_cast<std::int64_t>(progressBase_) + length : -1);
    state_->receivedBytes.store(progressBase_);
    return true;
}

bool HttpTransfer::writeToFile(const char* data, size_t size) {
    while (size > 0) {
        // write() may take only part of the data, so the loop moves on by what was accepted. An
        // interrupted call is repeated.
        const ssize_t written = ::write(fd_, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            storageError_ = "cannot write " + request_.downloadPath + ": " + std::strerror(errno);
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

size_t HttpTransfer::onWrite(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<HttpTransfer*>(self);
    const size_t n = size * count;
    // Returning anything but n makes libcurl end the transfer with a write error; finishAttempt()
    // then finds the cause in storageError_.
    if (!t->bodyStarted_ && !t->beginBody()) return 0;
    if (t->toFile_) {
        if (!t->writeToFile(data, n)) return 0;
    } else {
        // Tested before appending, so the body never passes the limit. With a limit of 100 and 80
        // bytes held, a chunk of 20 fits and one of 30 ends the request.
        if (t->request_.maxBodyBytes > 0 && t->response_.body.size() + n > t->request_.maxBodyBytes) {
            t->storageError_ = "body larger than " + std::to_string(t->request_.maxBodyBytes) + " bytes";
            return 0;
        }
        t->response_.body.append(data, n);
    }
    t->response_.downloadedBytes += n;
    // downloadedBytes counts this attempt only; adding the base gives the position in the whole
    // file.
    t->state_->receivedBytes.store(t->progressBase_ + t->response_.downloadedBytes);
    t->reportProgress(false);
    return n;
}

void HttpTransfer::reportProgress(bool force) {
    if (!state_->wantsProgress) return;
    const auto now = std::chrono::steady_clock::now();
    // A default time point means nothing was reported yet, so the first chunk is reported at once.
    if (!force && lastProgress_ != std::chrono::steady_clock::time_point{} && now - lastProgress_ < kProgressInterval)
        return;
    lastProgress_ = now;
    notify_(state_);
}

void HttpTransfer::closeFile() {
    if (fd_ >= 0) {
        ::close(fd_);
        // Resetting the descriptor makes repeated calls harmless; otherwise a second close could
        // hit a number already reused elsewhere.
        fd_ = -1;
    }
}

void HttpTransfer::dropPartialFile() {
    closeFile();
    // The file goes only if this transfer opened it and the owner did not ask to keep it.
    if (touchedFile_ && !request_.keepPartialFile) ::unlink(request_.downloadPath.c_str());
}

void HttpTransfer::fail(HttpResult result, HttpEndState end, std::string error) {
    response_.result = result;
    response_.endState = end;
    response_.error = std::move(error);
    response_.filePath.clear();
    // Tests the path and not toFile_, which an error page may have switched off after an earlier
    // attempt had already written to the file.
    if (!request_.downloadPath.empty()) dropPartialFile();
}

void HttpTransfer::resetAttempt() {
    // The easy handle keeps its options, so only per-attempt state is cleared. keptBytes_ and
    // touchedFile_ carry over: if 600 bytes were kept and 200 more arrived before the cut, the
    // retry asks for "600-" again and beginBody() cuts the file back to 600.
    closeFile();
    bodyStarted_ = false;
    toFile_ = !request_.downloadPath.empty();
    storageError_.clear();
    errorBuffer_[0] = '\0';
    response_.headers.clear();
    response_.body.clear();
    response_.status = 0;
    response_.downloadedBytes = 0;
    ++response_.attempts;
    applyRange(); // a first attempt that rewrote the file from its start keeps nothing to resume
}

bool HttpTransfer::finishAttempt(CURLcode code) {
    if (code == CURLE_OK) {
        if (!bodyStarted_ && !beginBody()) { // an empty body still creates the file
            fail(HttpResult::DataProcessingError, HttpEndState::Error, storageError_);
            return false;
        }
        curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &response_.status);
        if (isRedirect(response_.status)) {
            if (followRedirect()) return true;
            if (!response_.error.empty()) return false; // refused: fail() has run
        }
        if (fd_ >= 0 && ::close(std::exchange(fd_, -1)) != 0) {
            fail(HttpResult::DataProcessingError, HttpEndState::Error,
                 "cannot close " + request_.downloadPath + ": " + std::strerror(errno));
            return false;
        }
        response_.endState = HttpEndState::Finished;
        response_.result = response_.status >= 400 ? HttpResult::ProtocolError : HttpResult::Success;
        if (toFile_) response_.filePath = request_.downloadPath;
        else if (!request_.downloadPath.empty()) dropPartialFile(); // an earlier attempt's cut body, then an error page
        reportProgress(true);
        return false;
    }
    if (!storageError_.empty()) {
        fail(HttpResult::DataProcessingError, HttpEndState::Error, storageError_);
        return false;
    }
    // A POST that may have reached the server is never sent again on a guess: the server may have acted
    // on it (made an account, used a code) and only the answer was lost.
    const bool repeatable = request_.method != HttpMethod::Post || nothingWasSent(code, easy_);
    if (isTransient(code) && repeatable && response_.attempts <= request_.retries) {
        resetAttempt();
        return true;
    }
    HttpEndState end = HttpEndState::Error;
    if (code == CURLE_OPERATION_TIMEDOUT) {
        curl_off_t connected = 0;
        curl_easy_getinfo(easy_, CURLINFO_CONNECT_TIME_T, &connected);
        end = connected == 0 ? HttpEndState::ConnectionTimedOut : HttpEndState::TimedOut;
    }
    long status = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    response_.status = status;
    const HttpResult result = code == CURLE_BAD_CONTENT_ENCODING ? HttpResult::DataProcessingError
                                                                 : HttpResult::ConnectionError;
    fail(result, end, errorBuffer_[0] ? std::string(errorBuffer_) : std::string(curl_easy_strerror(code)));
    return false;
}

// Clears up a download without settling an outcome: response_ stays as it is, and keepPartialFile
// is still respected.
void HttpTransfer::abandon() {
    if (!request_.downloadPath.empty()) dropPartialFile();
}

} // namespace lt
