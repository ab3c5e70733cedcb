/*
 * Takes each parsed request to the part that answers it and turns the resulting Reply into a
 * response the HTTP server can send. Dispatcher::handle refuses malformed ranges, counts the
 * request, applies an injected fault if one is waiting, and otherwise calls route. Both outcomes
 * pass through writeReply, which either hands over the body in memory or sets up a stream that
 * reads it piece by piece.
 */
#include "tools/server/Dispatcher.h"

#include "tools/server/BackendApi.h"
#include "tools/server/ByteRange.h"
#include "tools/server/HttpServer.h"
#include "tools/server/QueryString.h"
#include "tools/server/LogService.h"
#include "tools/server/RequestStats.h"
#include "tools/server/ServicePage.h"
#include "tools/server/StaticContent.h"
#include "tools/server/TestControl.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <unistd.h>

namespace lt::server {

namespace {

bool startsWith(const std::string& s, std::string_view prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

// The first match wins when a key is repeated; a missing key gives an empty string.
std::string queryValue(const std::string& query, std::string_view key) {
    for (const auto& [k, v] : parseQuery(query))
        if (k == key) return v;
    return {};
}

} // namespace

void writeReply(Reply reply, std::optional<std::int64_t> dropAfterBytes, ServerResponse& res) {
    res.status = reply.status;
    res.headers = std::move(reply.headers);
    res.headers.emplace_back("Content-Type", reply.contentType);

    const std::uint64_t total = reply.bodySize();
    // A limit at or beyond the body's length changes nothing, because the smaller of the two
    // counts.
    const std::uint64_t limit =
        dropAfterBytes ? std::min<std::uint64_t>(static_cast<std::uint64_t>(*dropAfterBytes), total) : total;

    std::function<ssize_t(std::uint64_t, char*, size_t)> read;
    if (!reply.file) {
        if (limit == total) {
            res.body = std::move(reply.body);
            return;
        }
        // The stream callback outlives this function and its `reply`, and std::function needs a
        // copyable capture, so the body moves into a shared string.
        auto body = std::make_shared<std::string>(std::move(reply.body));
        read = [body](std::uint64_t at, char* out, size_t n) {
            std::copy_n(body->data() + at, n, out);
            return static_cast<ssize_t>(n);
        };
    } else {
        if (total == 0) return;
        // Opened now and not on the first read, while the status can still be changed to 404.
        const int fd = ::open(reply.file->path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            // Gone since it was resolved: answer as for any missing file, without the range headers.
            res.headers = {{"Content-Type", "text/plain; charset=utf-8"}};
            res.status = 404;
            res.body = "not found";
            return;
        }
        // The callbacks share the descriptor, which is closed when the last copy of them is
        // destroyed.
        auto file = std::shared_ptr<int>(new int(fd), [](int* p) {
            ::close(*p);
            delete p;
        });
        const std::uint64_t base = reply.file->offset;
        // pread takes an explicit position, so no file offset is shared between reads. `at` counts
        // from the start of the reply, and `base` moves it to the start of the requested range.
        read = [file, base](std::uint64_t at, char* out, size_t n) {
            return ::pread(*file, out, n, static_cast<off_t>(base + at));
        };
    }
    // The whole length is announced; past `limit` the stream stops, which cuts the connection.
    res.streamLength = total;
    // With a body of 1000 bytes and a limit of 300, 1000 is announced, reads are capped so that
    // they end at 300, and the call at offset 300 returns -1.
    res.stream = [read, limit](std::uint64_t offset, char* out, size_t max) -> ssize_t {
        if (offset >= limit) return -1;
        return read(offset, out, static_cast<size_t>(std::min<std::uint64_t>(max, limit - offset)));
    };
}

// Names the two operations that reach verifyPassword or hashPassword. The paths include the "/app"
// prefix that route strips, so they have to follow any renaming in BackendApi.
bool Dispatcher::hashesPasswords(const ServerRequest& req) {
    return req.path == "/app/login" || req.path == "/app/forget_password";
}

void Dispatcher::handle(const ServerRequest& req, ServerResponse& res) {
    // A Range header that is not range syntax at all is refused before anything else sees the
    // request (and it is not counted).
    if (req.hasHeader("Range") && !rangeHeaderWellFormed(req.header("Range"))) {
        writeReply(textReply(416, ""), std::nullopt, res);
        return;
    }

    // Control requests are neither counted nor given faults; otherwise a test's own commands could
    // use up the fault meant for the request under test.
    const bool isControl = parts_.control && startsWith(req.path, TestControl::kPrefix);
    std::optional<FaultRule> fault;
    if (!isControl) {
        parts_.stats.count(req.path);
        fault = parts_.faults.take(req.path);
    }
    // The delay comes before routing, so a delayed request has had no effect yet while it waits.
    if (fault && fault->delayMs > 0) parts_.faults.delay(std::chrono::milliseconds(fault->delayMs));

    Reply reply;
    // A fault with a status replaces the answer and route is not called, so the operation does not
    // take place. A fault without one lets the real operation run and can still delay it or cut
    // its body short below.
    if (fault && fault->status) {
        reply.status = static_cast<int>(*fault->status);
        reply.body = fault->body.value_or("injected fault");
        reply.contentType = fault->contentType;
        if (fault->location) reply.headers.emplace_back("Location", *fault->location);
    } else {
        // Turns an exception from a handler, such as a database error, into a 500; the details go
        // to stderr and not to the client.
        try {
            reply = route(req);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "lumitrek-server: %s %s failed: %s\n", req.method.c_str(), req.path.c_str(),
                         e.what());
            reply = textReply(500, "internal error");
        }
    }
    writeReply(std::move(reply), fault ? fault->dropAfterBytes : std::nullopt, res);
}

// The order matters: the control, API, log and service paths are tested first, because static
// content takes any GET or HEAD that is left.
Reply Dispatcher::route(const ServerRequest& req) {
    const std::string& path = req.path;
    const bool get = req.method == "GET" || req.method == "HEAD";

    if (parts_.control && startsWith(path, TestControl::kPrefix))
        return parts_.control->handle(req.method, path, req.body, queryValue(req.query, "phone"));

    if (startsWith(path, std::string(BackendApi::kPrefix) + "/")) {
        if (req.method != "POST") return textReply(405, "method not allowed");
        // The prefix is cut without its following slash, so "/app/login" arrives as "/login". The
        // peer address is what the login and SMS limits count by.
        return parts_.api.handle(path.substr(std::string_view(BackendApi::kPrefix).size()), req.body,
                                 req.header("X-Authorization-With"), req.peer);
    }
    if (path == LogService::kPath) {
        if (!get) return textReply(405, "method not allowed");
        return parts_.logs.track(req.query, req.peer);
    }
    if (path == "/service") return get ? servicePage() : textReply(405, "method not allowed");
    if (get) return parts_.content.serve(path, req.header("Range"));
    return textReply(404, "not found");
}

} // namespace lt::server
