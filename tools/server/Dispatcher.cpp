/*
 * Takes each HTTP request through counting, fault injection, routing and writing of the reply.
 * handle asks for a fault rule first, because it may delay the request, replace its answer or cut
 * the body short. route picks the service and returns a Reply, which writeReply turns into a
 * library response, either as a ready string or as a provider that streams after the handler has
 * returned. Whatever a provider reads from must therefore be owned by the provider itself.
 */
#include "tools/server/Dispatcher.h"

#include "tools/server/BackendApi.h"
#include "tools/server/LogService.h"
#include "tools/server/RequestStats.h"
#include "tools/server/ServicePage.h"
#include "tools/server/StaticContent.h"
#include "tools/server/TestControl.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <httplib.h>
#include <memory>
#include <unistd.h>

namespace lt::server {

namespace {

bool startsWith(const std::string& s, std::string_view prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

// Streams bytes from `read` (offset, buffer, size -> bytes read, or -1) and stops after `limit`
// bytes in total; returning false makes the library close the connection.
httplib::ContentProvider limitedProvider(std::uint64_t total, std::uint64_t limit,
                                         std::function<ssize_t(std::uint64_t, char*, size_t)> read) {
    // The library may call the provider several times for one response and may copy it, so the
    // running count is shared between calls and copies.
    auto sent = std::make_shared<std::uint64_t>(0);
    return [=](size_t offset, size_t length, httplib::DataSink& sink) {
        if (offset >= total) return false;
        length = std::min<std::uint64_t>(length, total - offset);
        char buffer[64 * 1024];
        while (length > 0) {
            // With total 100,000 and limit 70,000 the loop sends 65,536 bytes, then 4,464, and
            // then returns false here. When limit equals total, length reaches 0 first and the
            // body ends normally.
            if (*sent >= limit) return false;
            const size_t want = std::min<std::uint64_t>({length, sizeof buffer, limit - *sent});
            const ssize_t got = read(offset, buffer, want);
            // Zero means the file has become shorter than announced. The promised length can no
            // longer be met, so the transfer is broken off, as on a read error.
            if (got <= 0) return false;
            if (!sink.write(buffer, static_cast<size_t>(got))) return false;
            *sent += static_cast<std::uint64_t>(got);
            offset += static_cast<size_t>(got);
            length -= static_cast<size_t>(got);
        }
        return true;
    };
}

} // namespace

void writeReply(Reply reply, std::optional<std::int64_t> dropAfterBytes, httplib::Response& res) {
    res.status = reply.status;
    for (const auto& [key, value] : reply.headers)
        res.set_header(key, value);

    const std::uint64_t total = reply.bodySize();
    const std::uint64_t limit =
        dropAfterBytes ? std::min<std::uint64_t>(static_cast<std::uint64_t>(*dropAfterBytes), total) : total;
    // A drop point at or beyond the end of the body counts as no drop.
    const bool drop = limit < total;

    if (!reply.file) {
        if (!drop) {
            res.set_content(std::move(reply.body), reply.contentType);
            return;
        }
        // The body moves into shared ownership because the provider runs after this function and
        // its `reply` are gone.
        auto body = std::make_shared<std::string>(std::move(reply.body));
        res.set_content_provider(total, reply.contentType,
                                 limitedProvider(total, limit, [body](std::uint64_t at, char* out, size_t n) {
                                     std::copy_n(body->data() + at, n, out);
                                     return static_cast<ssize_t>(n);
                                 }));
        return;
    }

    // An empty file is answered without a provider, which would return false at offset 0 and close
    // the connection.
    if (total == 0) {
        res.set_content("", reply.contentType);
        return;
    }
    const int fd = ::open(reply.file->path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Gone since it was resolved: answer as for any missing file, without the range headers.
        res.headers.clear();
        res.status = 404;
        res.set_content("not found", "text/plain; charset=utf-8");
        return;
    }
    // The descriptor closes when the last copy of the provider is destroyed, whether the body was
    // sent in full or broken off.
    auto file = std::shared_ptr<int>(new int(fd), [](int* p) {
        ::close(*p);
        delete p;
    });
    const std::uint64_t base = reply.file->offset;
    res.set_content_provider(
        total, reply.contentType,
        limitedProvider(total, limit, [file, base](std::uint64_t at, char* out, size_t n) {
            // The provider's offsets count from the start of the reply body, so the file offset is
            // added: with base 900, the first read starts at byte 900. pread needs no seek and
            // keeps no position between calls.
            return ::pread(*file, out, n, static_cast<off_t>(base + at));
        }));
}

void Dispatcher::handle(const httplib::Request& req, httplib::Response& res) {
    // This version of the HTTP library applies "Range" on its own and gets it wrong (it reads past
    // the end of a body and announces ranges past the end); ranges are served here instead. The
    // request object is the library's own non-const local, so clearing its parsed ranges is sound.
    const_cast<httplib::Request&>(req).ranges.clear();

    // Control requests skip counting and faults, so a rule that matches broadly cannot block the
    // calls that manage it. Without a control object the prefix has no special meaning.
    const bool isControl = parts_.control && startsWith(req.path, TestControl::kPrefix);
    std::optional<FaultRule> fault;
    if (!isControl) {
        parts_.stats.count(req.path);
        fault = parts_.faults.take(req.path);
    }
    // The delay comes before routing, so it also holds back the real operation and not just its
    // answer.
    if (fault && fault->delayMs > 0) parts_.faults.delay(std::chrono::milliseconds(fault->delayMs));

    Reply reply;
    // With an injected status the route is not run, so the request changes no accounts. A rule
    // that only delays or drops still gets the real reply.
    if (fault && fault->status) {
        reply.status = static_cast<int>(*fault->status);
        reply.body = fault->body.value_or("injected fault");
        reply.contentType = fault->contentType;
    } else {
        // Exceptions derived from std::exception end here as a 500. The details go to stderr, and
        // the client sees only the fixed text.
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

Reply Dispatcher::route(const httplib::Request& req) {
    const std::string& path = req.path;
    const bool get = req.method == "GET" || req.method == "HEAD";

    // The order matters: the specific prefixes and paths come first, because the static content at
    // the end takes every GET or HEAD that is left.
    if (parts_.control && startsWith(path, TestControl::kPrefix))
        return parts_.control->handle(req.method, path, req.body, req.get_param_value("phone"));

    // The added slash keeps a path such as "/apple" out of the API. The cut below leaves that
    // slash in place, so "/app/login" arrives as "/login".
    if (startsWith(path, std::string(BackendApi::kPrefix) + "/")) {
        if (req.method != "POST") return textReply(405, "method not allowed");
        return parts_.api.handle(path.substr(std::string_view(BackendApi::kPrefix).size()), req.body,
                                 req.get_header_value("X-Authorization-With"));
    }
    if (path == LogService::kPath) {
        if (!get) return textReply(405, "method not allowed");
        // The query is taken from the raw target, so track receives it undecoded: "?a=1" becomes
        // "a=1", and a target without a question mark gives an empty view. The view points into
        // the request and is valid only as long as that lives.
        const size_t q = req.target.find('?');
        return parts_.logs.track(q == std::string::npos ? std::string_view()
                                                        : std::string_view(req.target).substr(q + 1));
    }
    if (path == "/service") return get ? servicePage() : textReply(405, "method not allowed");
    if (get) return parts_.content.serve(path, req.get_header_value("Range"));
    return textReply(404, "not found");
}

} // namespace lt::server
