/*
 * Serves HTTP/1.x on the loopback interface with one epoll loop and two worker pools. The loop
 * accepts connections, reads them without blocking and parses head and body step by step; a
 * complete request leaves epoll and goes to the general or the heavy queue. A worker runs the
 * handler, writes the answer and hands the connection back through returned_ and the eventfd,
 * after which the loop closes it or waits for the next request. queueMutex_ guards the queues and
 * returned_, while the connection map belongs to the loop. Call bind() before run(); stop() ends
 * the loop.
 */
#include "tools/server/HttpServer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <netinet/in.h>
#include <optional>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace lt::server {

namespace {

using Clock = std::chrono::steady_clock;

// Bounds the bytes buffered while a chunk size line still lacks its CRLF, so that an endless line
// cannot grow the buffer.
constexpr size_t kMaxChunkLine = 1024;
constexpr size_t kMaxTrailerLines = 64;

// The size test must come first, because std::equal reads as many characters from b as a has. The
// casts keep bytes above 0x7f from reaching tolower as negative values, which is undefined.
bool equalsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

bool isTokenChar(char c) {
    if (c >= 'a' && c <= 'z') return true;
    if (c >= 'A' && c <= 'Z') return true;
    if (c >= '0' && c <= '9') return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

// An empty string is no token, so an empty method or a header line starting with a colon is
// refused by the callers.
bool isToken(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), isTokenChar);
}

// Returns -1 for anything that is not a hex digit; decodePath relies on that to tell a real escape
// from a plain percent sign.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

const char* reason(int status) {
    switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 206: return "Partial Content";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 413: return "Payload Too Large";
    case 414: return "URI Too Long";
    case 416: return "Range Not Satisfiable";
    case 417: return "Expectation Failed";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 503: return "Service Unavailable";
    case 505: return "HTTP Version Not Supported";
    default: return status < 300 ? "OK" : status < 400 ? "Redirect" : status < 500 ? "Client Error" : "Server Error";
    }
}

// Content-Length: decimal digits only, no sign, no blanks inside.
bool parseLength(std::string_view text, std::uint64_t& out) {
    // Eighteen digits stay below 10^18, so the value always fits 64 bits and later comparisons
    // cannot overflow. The end check rejects trailing characters: "12a" parses 12 but stops before
    // the "a".
    if (text.empty() || text.size() > 18) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

} // namespace

// Decodes percent escapes in a single pass, so "%2541" becomes "%41" and is not decoded again. An
// incomplete or invalid escape is copied as it stands: "/a%20b%zz" gives "/a b%zz". A plus sign
// stays a plus sign.
std::string decodePath(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The first match wins when a header is repeated. An absent header and an empty one both give an
// empty string; hasHeader tells them apart.
std::string ServerRequest::header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (equalsNoCase(key, name)) return value;
    return {};
}

bool ServerRequest::hasHeader(std::string_view name) const {
    return std::any_of(headers.begin(), headers.end(), [&](const auto& h) { return equalsNoCase(h.first, name); });
}

// State of one client, owned by connections_ and used by the loop thread until it turns Busy. From
// then on a worker uses the request, the socket and the served count, and the loop leaves them
// alone until the connection comes back through returned_. The worker never touches `state` or
// `in`.
struct HttpServer::Connection {
    enum class State { Head, Body, Chunks, Busy };
    // Position inside a chunked body: size line, data, the CRLF after the data, then the trailer
    // lines once a chunk of size zero was seen.
    enum class Chunk { Size, Data, DataEnd, Trailer };

    int fd = -1;
    std::string peer;
    std::string in; // received, not yet consumed
    State state = State::Head;
    // A fixed point in time for the whole head or the whole body; arriving bytes do not push it
    // back, so a slow trickle still runs out.
    Clock::time_point deadline;
    ServerRequest request;
    // Body bytes still to come under Content-Length; chunked bodies use chunkLeft instead.
    std::uint64_t bodyLeft = 0;
    Chunk chunk = Chunk::Size;
    std::uint64_t chunkLeft = 0;
    size_t trailerLines = 0;
    bool keepAlive = true;
    // Requests counted against maxRequestsPerConnection; startIdle leaves it alone because the
    // limit spans the whole connection.
    size_t served = 0;

    // Resets everything that belongs to a single request. `in` is kept on purpose, since it may
    // already hold the start of the next request.
    void startIdle(std::chrono::milliseconds headTimeout) {
        state = State::Head;
        request = ServerRequest();
        request.peer = peer;
        bodyLeft = 0;
        chunk = Chunk::Size;
        chunkLeft = 0;
        trailerLines = 0;
        keepAlive = true;
        deadline = Clock::now() + headTimeout;
    }
};

// A failed epoll or eventfd descriptor is not reported here; bind() checks both and returns -1.
HttpServer::HttpServer(Settings settings, Handler handler, Classifier heavy)
    : settings_(settings), handler_(std::move(handler)), heavy_(std::move(heavy)) {
    epollFd_ = ::epoll_create1(EPOLL_CLOEXEC);
    wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
}

// Workers hold plain pointers into connections_, so they are joined before any descriptor is
// closed or the map goes away.
HttpServer::~HttpServer() {
    stop();
    {
        // stop() has already set the flag, but setting it under the mutex closes a gap: a worker
        // that has just tested its wait condition and is about to sleep would otherwise miss the
        // notification.
        std::lock_guard lock(queueMutex_);
        stopping_ = true;
    }
    generalReady_.notify_all();
    heavyReady_.notify_all();
    for (auto& t : workers_)
        if (t.joinable()) t.join();
    for (auto& [fd, c] : connections_)
        ::close(fd);
    if (listenFd_ >= 0) ::close(listenFd_);
    if (epollFd_ >= 0) ::close(epollFd_);
    if (wakeFd_ >= 0) ::close(wakeFd_);
}

// Returns the port really in use, or -1 on failure. With port 0 the kernel picks a free one, which
// getsockname then reads back.
int HttpServer::bind(int port) {
    if (epollFd_ < 0 || wakeFd_ < 0) return -1;
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) return -1;
    const int yes = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return -1;
    // SOMAXCONN is the kernel's ceiling (net.core.somaxconn); a burst of connections waits there
    // until the loop accepts it instead of being refused.
    if (::listen(listenFd_, SOMAXCONN) != 0) return -1;
    socklen_t len = sizeof addr;
    if (::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return -1;
    return ntohs(addr.sin_port);
}

// Only raises the flag and wakes the loop; run() does the actual winding down. Without the eventfd
// write the loop would notice the flag only at its next timeout, up to 100 ms later.
void HttpServer::stop() {
    stopping_ = true;
    if (wakeFd_ >= 0) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto n = ::write(wakeFd_, &one, sizeof one);
    }
}

// Blocks until stop() is called or epoll_wait fails. Returns false, with no worker started, when
// bind() was not successful enough to leave a socket or epoll refuses a descriptor.
bool HttpServer::run() {
    if (listenFd_ < 0) return false;
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.fd = listenFd_;
    if (::epoll_ctl(epollFd_, EPOLL_CTL_ADD, listenFd_, &ev) != 0) return false;
    ev.data.fd = wakeFd_;
    if (::epoll_ctl(epollFd_, EPOLL_CTL_ADD, wakeFd_, &ev) != 0) return false;

    // Each pool gets at least one thread even if the setting is 0, as its queue would otherwise
    // never drain.
    for (unsigned i = 0; i < std::max(1u, settings_.workers); ++i)
        workers_.emplace_back([this] { workerLoop(Lane::General); });
    for (unsigned i = 0; i < std::max(1u, settings_.heavyWorkers); ++i)
        workers_.emplace_back([this] { workerLoop(Lane::Heavy); });

    std::vector<epoll_event> events(512);
    auto nextSweep = Clock::now();
    while (!stopping_) {
        // The 100 ms timeout lets the deadline sweep run even when no socket has anything to
        // report.
        const int n = ::epoll_wait(epollFd_, events.data(), static_cast<int>(events.size()), 100);
        if (n < 0 && errno != EINTR) break;
        for (int i = 0; i < n; ++i) {
            const int fd = events[static_cast<size_t>(i)].data.fd;
            if (fd == listenFd_) {
                acceptAll();
            } else if (fd == wakeFd_) {
                std::uint64_t count = 0;
                // Reading resets the counter, and several worker signals may have merged into one.
                // The read has to precede takeBack(): a connection returned after the swap then
                // signals again instead of having its signal swallowed.
                [[maybe_unused]] const auto r = ::read(wakeFd_, &count, sizeof count);
                takeBack();
            } else if (const auto it = connections_.find(fd); it != connections_.end()) {
                readFrom(*it->second);
            }
        }
        if (Clock::now() >= nextSweep) {
            sweepDeadlines();
            nextSweep = Clock::now() + std::chrono::milliseconds(100);
        }
    }

    // Answers being written are cut off so that no worker waits on a client.
    for (auto& [fd, c] : connections_)
        if (c->state == Connection::State::Busy) ::shutdown(fd, SHUT_RDWR);
    {
        std::lock_guard lock(queueMutex_);
        stopping_ = true;
    }
    generalReady_.notify_all();
    heavyReady_.notify_all();
    // A worker in the middle of a request finishes its handler first, so the time this takes
    // depends on the handler.
    for (auto& t : workers_)
        t.join();
    workers_.clear();
    return true;
}

// Accepts until the backlog is empty, so one event can cover a whole burst.
void HttpServer::acceptAll() {
    for (;;) {
        sockaddr_in addr{};
        socklen_t len = sizeof addr;
        const int fd =
            ::accept4(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            return; // EAGAIN, or out of descriptors: what waits stays in the backlog
        }
        // Over the limit the client is closed without an answer; accepting it first takes it off
        // the backlog.
        if (connections_.size() >= settings_.maxConnections) {
            ++refusedConnections_;
            ::close(fd);
            continue;
        }
        // Sends small answers at once instead of letting Nagle's algorithm hold them back.
        const int yes = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        auto c = std::make_unique<Connection>();
        c->fd = fd;
        char text[INET_ADDRSTRLEN] = {};
        ::inet_ntop(AF_INET, &addr.sin_addr, text, sizeof text);
        c->peer = text;
        c->startIdle(settings_.headTimeout);
        epoll_event ev{};
        // Without EPOLLET the events are level-triggered: unread bytes are reported again, so
        // nothing is lost if reading stops early.
        ev.events = EPOLLIN | EPOLLRDHUP;
        ev.data.fd = fd;
        if (::epoll_ctl(epollFd_, EPOLL_CTL_ADD, fd, &ev) != 0) {
            ::close(fd);
            continue;
        }
        connections_.emplace(fd, std::move(c));
    }
}

// Reads until the socket is drained or a request is complete. Once Busy, further bytes stay in the
// kernel until the connection returns, which limits what a pipelining client can make the server
// buffer.
void HttpServer::readFrom(Connection& c) {
    char buffer[16 * 1024];
    while (c.state != Connection::State::Busy) {
        const ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            c.in.append(buffer, static_cast<size_t>(n));
            // After false the connection has been destroyed, so c must not be touched again.
            if (!advance(c)) return; // closed
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        closeConnection(c.fd); // end of stream or error before a request was complete
        return;
    }
}

// Runs the parser as far as the buffered bytes allow. True means the connection is alive, either
// waiting for more bytes or Busy; false means it was refused and c is a dangling reference.
// Callers have to stop at once on false.
bool HttpServer::advance(Connection& c) {
    for (;;) {
        switch (c.state) {
        case Connection::State::Busy:
            return true;
        case Connection::State::Head: {
            // Blank lines before a request are allowed and skipped.
            size_t skip = 0;
            while (skip + 1 < c.in.size() && c.in.compare(skip, 2, "\r\n") == 0)
                skip += 2;
            if (skip) c.in.erase(0, skip);
            const size_t end = c.in.find("\r\n\r\n");
            if (end == std::string::npos) {
                // The head is incomplete, so the limits are applied to what has arrived; waiting
                // for the end would let the buffer grow without bound.
                const size_t firstLine = c.in.find('\n');
                if ((firstLine == std::string::npos ? c.in.size() : firstLine) > settings_.maxRequestLineBytes) {
                    refuse(c, 414, "request line too long");
                    return false;
                }
                if (c.in.size() > settings_.maxHeadBytes) {
                    refuse(c, 431, "request head too large");
                    return false;
                }
                return true;
            }
            // A head that arrived complete skips the checks above, so its size is tested here,
            // including the four bytes of the final blank line.
            if (end + 4 > settings_.maxHeadBytes) {
                refuse(c, 431, "request head too large");
                return false;
            }
            if (!parseHead(c, end)) return false;
            // Leaves only the switch; the loop goes on with the body, part of which may already be
            // buffered.
            break;
        }
        case Connection::State::Body: {
            // Takes no more than the body needs. With 10 bytes left and 4 buffered it takes 4 and
            // waits for 6; if 8 then arrive it takes 6 and leaves 2 as the start of the next
            // request.
            const size_t take = static_cast<size_t>(std::min<std::uint64_t>(c.bodyLeft, c.in.size()));
            c.request.body.append(c.in, 0, take);
            c.in.erase(0, take);
            c.bodyLeft -= take;
            // A request without a body has nothing left from the start and is dispatched right
            // away.
            if (c.bodyLeft > 0) return true;
            return dispatch(c);
        }
        case Connection::State::Chunks:
            if (!readChunks(c)) return false;
            if (c.state == Connection::State::Chunks) return true;
            break;
        }
    }
}

bool HttpServer::parseHead(Connection& c, size_t headEnd) {
    // A copy, because `lines` holds views into it while the same bytes are erased from c.in.
    const std::string head = c.in.substr(0, headEnd);
    c.in.erase(0, headEnd + 4);

    std::vector<std::string_view> lines;
    for (size_t start = 0; start <= head.size();) {
        size_t end = head.find("\r\n", start);
        if (end == std::string::npos) end = head.size();
        lines.emplace_back(head.data() + start, end - start);
        start = end + 2;
    }
    // There is always a first line, since the splitting loop runs at least once even for an empty
    // head.
    const std::string_view line = lines.front();
    if (line.size() > settings_.maxRequestLineBytes) {
        refuse(c, 414, "request line too long");
        return false;
    }
    const size_t sp1 = line.find(' ');
    const size_t sp2 = sp1 == std::string_view::npos ? sp1 : line.find(' ', sp1 + 1);
    // Exactly two spaces are accepted: "GET /a HTTP/1.1" passes, "GET /a b HTTP/1.1" does not.
    if (sp2 == std::string_view::npos || line.find(' ', sp2 + 1) != std::string_view::npos) {
        refuse(c, 400, "malformed request line");
        return false;
    }
    ServerRequest& r = c.request;
    r.method = std::string(line.substr(0, sp1));
    r.target = std::string(line.substr(sp1 + 1, sp2 - sp1 - 1));
    r.version = std::string(line.substr(sp2 + 1));
    // Only targets starting with a slash are served, so the absolute form with scheme and host is
    // refused too.
    if (!isToken(r.method) || r.target.empty() || r.target.front() != '/' ||
        r.target.find_first_of(std::string_view("\0\t\r\n", 4)) != std::string::npos) {
        refuse(c, 400, "malformed request line");
        return false;
    }
    if (r.version != "HTTP/1.1" && r.version != "HTTP/1.0") {
        refuse(c, r.version.rfind("HTTP/", 0) == 0 ? 505 : 400, "unsupported HTTP version");
        return false;
    }
    // The target is split before decoding, so an escaped question mark (%3F) remains part of the
    // path. The query is stored undecoded.
    const size_t q = r.target.find('?');
    r.path = decodePath(std::string_view(r.target).substr(0, q));
    r.query = q == std::string::npos ? std::string() : r.target.substr(q + 1);

    std::optional<std::uint64_t> length;
    bool chunked = false;
    bool expectContinue = false;
    // HTTP/1.1 keeps the connection open by default and HTTP/1.0 closes it; a Connection header
    // below can change either.
    c.keepAlive = r.version == "HTTP/1.1";
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string_view h = lines[i];
        const size_t colon = h.find(':');
        // Folded lines and blanks before the colon are refused: they are how requests get smuggled.
        if (colon == std::string_view::npos || !isToken(h.substr(0, colon)) ||
            h.size() > settings_.maxRequestLineBytes) {
            refuse(c, 400, "malformed header");
            return false;
        }
        const std::string_view name = h.substr(0, colon);
        const std::string_view value = trim(h.substr(colon + 1));
        // Control characters other than tab are refused, which also catches a lone CR or LF that
        // the split at CRLF left inside a value.
        if (std::any_of(value.begin(), value.end(),
                        [](char ch) { return (static_cast<unsigned char>(ch) < 0x20 && ch != '\t') || ch == 0x7f; })) {
            refuse(c, 400, "malformed header");
            return false;
        }
        r.headers.emplace_back(std::string(name), std::string(value));
        if (equalsNoCase(name, "Content-Length")) {
            std::uint64_t n = 0;
            // A repeated Content-Length is accepted only if it agrees: 5 and 5 pass, 5 and 6 are
            // refused.
            if (!parseLength(value, n) || (length && *length != n)) {
                refuse(c, 400, "bad Content-Length");
                return false;
            }
            length = n;
        } else if (equalsNoCase(name, "Transfer-Encoding")) {
            // Any other coding, a list of codings or a second Transfer-Encoding header is refused,
            // as the end of the body could not be determined.
            if (!equalsNoCase(value, "chunked") || chunked) {
                refuse(c, 501, "only chunked transfer coding is understood");
                return false;
            }
            chunked = true;
        } else if (equalsNoCase(name, "Connection")) {
            const std::string v = lower(value);
            // "close" is looked for first and therefore wins if one value names both.
            if (v.find("close") != std::string::npos) c.keepAlive = false;
            else if (v.find("keep-alive") != std::string::npos) c.keepAlive = true;
        } else if (equalsNoCase(name, "Expect")) {
            if (!equalsNoCase(value, "100-continue")) {
                refuse(c, 417, "unsupported expectation");
                return false;
            }
            expectContinue = true;
        }
    }
    // The two headers could put the end of the body in different places, and the next request
    // would then start at the wrong byte.
    if (chunked && length) {
        refuse(c, 400, "both Content-Length and chunked");
        return false;
    }
    if (length && *length > settings_.maxBodyBytes) {
        refuse(c, 413, "request body too large");
        return false;
    }
    // From here the body has its own time limit, replacing the one for the head.
    c.deadline = Clock::now() + settings_.bodyTimeout;
    // With the whole body already buffered the client is not waiting, so no interim answer is
    // sent.
    const bool bodyToCome = chunked || (length && *length > c.in.size());
    if (expectContinue && bodyToCome) {
        static constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
        [[maybe_unused]] const auto n = ::send(c.fd, kContinue.data(), kContinue.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    }
    if (chunked) {
        c.state = Connection::State::Chunks;
        c.chunk = Connection::Chunk::Size;
        return true;
    }
    // Without a Content-Length the body counts as empty.
    c.bodyLeft = length.value_or(0);
    c.state = Connection::State::Body;
    r.body.reserve(static_cast<size_t>(c.bodyLeft));
    return true;
}

// Decodes the chunked body into request.body, keeping its place in c.chunk so that it can resume
// at any byte. Returns false once the connection was refused; on true the state tells whether more
// input is needed (Chunks) or the request was dispatched (Busy).
bool HttpServer::readChunks(Connection& c) {
    for (;;) {
        switch (c.chunk) {
        case Connection::Chunk::Size: {
            const size_t end = c.in.find("\r\n");
            if (end == std::string::npos) {
                if (c.in.size() > kMaxChunkLine) {
                    refuse(c, 400, "malformed chunk");
                    return false;
                }
                return true;
            }
            std::string_view sizeText = std::string_view(c.in).substr(0, end);
            // Drops a chunk extension: "1A;x=1" leaves "1A", which is 26 bytes.
            sizeText = trim(sizeText.substr(0, sizeText.find(';')));
            std::uint64_t size = 0;
            const auto [p, ec] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size, 16);
            // At most 15 hex digits keeps the size below 2^60, so adding it to the body size below
            // cannot overflow. A "0x" prefix fails because parsing stops at the x.
            if (sizeText.empty() || sizeText.size() > 15 || ec != std::errc() ||
                p != sizeText.data() + sizeText.size()) {
                refuse(c, 400, "malformed chunk");
                return false;
            }
            c.in.erase(0, end + 2);
            if (size == 0) {
                c.chunk = Connection::Chunk::Trailer;
                break;
            }
            // Checked on the announced size, before any data of the chunk is stored.
            if (c.request.body.size() + size > settings_.maxBodyBytes) {
                refuse(c, 413, "request body too large");
                return false;
            }
            c.chunkLeft = size;
            c.chunk = Connection::Chunk::Data;
            break;
        }
        case Connection::Chunk::Data: {
            const size_t take = static_cast<size_t>(std::min<std::uint64_t>(c.chunkLeft, c.in.size()));
            c.request.body.append(c.in, 0, take);
            c.in.erase(0, take);
            c.chunkLeft -= take;
            if (c.chunkLeft > 0) return true;
            c.chunk = Connection::Chunk::DataEnd;
            break;
        }
        // A step of its own because the CRLF after the data may arrive split across two reads.
        case Connection::Chunk::DataEnd:
            if (c.in.size() < 2) return true;
            if (c.in.compare(0, 2, "\r\n") != 0) {
                refuse(c, 400, "malformed chunk");
                return false;
            }
            c.in.erase(0, 2);
            c.chunk = Connection::Chunk::Size;
            break;
        case Connection::Chunk::Trailer: {
            const size_t end = c.in.find("\r\n");
            if (end == std::string::npos) {
                if (c.in.size() > settings_.maxRequestLineBytes) {
                    refuse(c, 431, "trailer too large");
                    return false;
                }
                return true;
            }
            c.in.erase(0, end + 2);
            // An empty line ends the trailer and with it the request.
            if (end == 0) return dispatch(c);
            if (++c.trailerLines > kMaxTrailerLines) {
                refuse(c, 431, "too many trailer lines");
                return false;
            }
            break; // trailer fields are read and dropped
        }
        }
    }
}

// Hands a complete request to a worker pool. The connection leaves epoll first; otherwise
// level-triggered events for further input or a hangup would keep waking the loop while the worker
// is busy.
bool HttpServer::dispatch(Connection& c) {
    // The classifier runs on the loop thread, so a slow one delays every connection. Without a
    // classifier all requests go to the general pool.
    const bool heavy = heavy_ && heavy_(c.request);
    c.state = Connection::State::Busy;
    ::epoll_ctl(epollFd_, EPOLL_CTL_DEL, c.fd, nullptr);
    {
        std::unique_lock lock(queueMutex_);
        // Only the heavy queue has a limit of its own; the general one holds at most one entry per
        // connection and so stays within maxConnections.
        if (heavy && heavyQueue_.size() >= settings_.maxHeavyQueue) {
            // Released before refusing, so that workers need not wait for the lock during socket
            // calls.
            lock.unlock();
            refuse(c, 503, "busy, try again later");
            return false;
        }
        (heavy ? heavyQueue_ : general_).push_back(&c);
    }
    (heavy ? heavyReady_ : generalReady_).notify_one();
    return true;
}

// Answers with an error and destroys the connection, so c is invalid afterwards. The send is tried
// once without blocking and its result ignored, because the loop must not wait for a client.
void HttpServer::refuse(Connection& c, int status, std::string_view text) {
    std::string out = "HTTP/1.1 " + std::to_string(status) + " " + reason(status) +
                      "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " +
                      std::to_string(text.size()) + "\r\nConnection: close\r\n\r\n";
    out += text;
    [[maybe_unused]] const auto n = ::send(c.fd, out.data(), out.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    closeConnection(c.fd);
}

// Takes the descriptor by value: erasing the map entry frees the Connection that callers read it
// from.
void HttpServer::closeConnection(int fd) {
    ::epoll_ctl(epollFd_, EPOLL_CTL_DEL, fd, nullptr);
    ::close(fd);
    connections_.erase(fd);
}

void HttpServer::sweepDeadlines() {
    const auto now = Clock::now();
    // Gathered first, because closing erases from connections_ and would invalidate the iterator
    // of the running loop. Busy connections are skipped, as a worker is using them.
    std::vector<Connection*> late;
    for (auto& [fd, c] : connections_)
        if (c->state != Connection::State::Busy && c->deadline <= now) late.push_back(c.get());
    for (Connection* c : late) {
        // A connection idle between requests just goes; one stuck inside a request hears why.
        if (c->state == Connection::State::Head && c->in.empty()) closeConnection(c->fd);
        else refuse(*c, 408, "request not complete in time");
    }
}

void HttpServer::takeBack() {
    std::vector<std::pair<Connection*, bool>> back;
    {
        std::lock_guard lock(queueMutex_);
        // Swapping keeps the lock short; the socket work below runs without it.
        back.swap(returned_);
    }
    for (auto [c, keep] : back) {
        if (!keep) {
            closeConnection(c->fd);
            continue;
        }
        c->startIdle(settings_.headTimeout);
        epoll_event ev{};
        ev.events = EPOLLIN | EPOLLRDHUP;
        ev.data.fd = c->fd;
        // Must come before advance(): a buffered request may be dispatched there, and dispatch()
        // takes the connection out of epoll again. In the reverse order a Busy connection would
        // end up registered.
        if (::epoll_ctl(epollFd_, EPOLL_CTL_ADD, c->fd, &ev) != 0) {
            closeConnection(c->fd);
            continue;
        }
        // A request sent right behind the previous one may already be buffered.
        if (!c->in.empty()) advance(*c);
    }
}

void HttpServer::workerLoop(Lane lane) {
    std::deque<Connection*>& queue = lane == Lane::Heavy ? heavyQueue_ : general_;
    std::condition_variable& ready = lane == Lane::Heavy ? heavyReady_ : generalReady_;
    for (;;) {
        Connection* c = nullptr;
        {
            // The lock covers only the queue; it is released before serve(), so the workers of a
            // pool handle requests in parallel.
            std::unique_lock lock(queueMutex_);
            ready.wait(lock, [&] { return stopping_ || !queue.empty(); });
            // Requests still waiting when the server stops are dropped with their connections.
            if (stopping_ || queue.empty()) return;
            c = queue.front();
            queue.pop_front();
        }
        serve(*c);
    }
}

// Runs on a worker thread: calls the handler, writes the answer, then returns the connection to
// the loop.
void HttpServer::serve(Connection& c) {
    ServerResponse res;
    try {
        handler_(c.request, res);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lumitrek-server: %s %s failed: %s\n", c.request.method.c_str(),
                     c.request.path.c_str(), e.what());
        // Starts afresh so that no header or stream set before the exception gets into the error
        // answer.
        res = ServerResponse();
        res.status = 500;
        res.body = "internal error";
    }
    // With a limit of 100, the hundredth request raises the count to 100, the test fails and the
    // answer says "Connection: close".
    bool keep = c.keepAlive && !stopping_ && ++c.served < settings_.maxRequestsPerConnection;
    const bool streamed = static_cast<bool>(res.stream);
    const std::uint64_t length = streamed ? res.streamLength : res.body.size();

    std::string head = "HTTP/1.1 " + std::to_string(res.status) + " " + reason(res.status) + "\r\n";
    bool typed = false;
    for (const auto& [key, value] : res.headers) {
        // These three describe how the answer is framed and are decided here; a copy from the
        // handler could contradict the bytes really sent.
        if (equalsNoCase(key, "Content-Length") || equalsNoCase(key, "Connection") ||
            equalsNoCase(key, "Transfer-Encoding"))
            continue;
        typed = typed || equalsNoCase(key, "Content-Type");
        head += key + ": " + value + "\r\n";
    }
    if (!typed && length > 0) head += "Content-Type: text/plain; charset=utf-8\r\n";
    head += "Content-Length: " + std::to_string(length) + "\r\n";
    if (!keep) head += "Connection: close\r\n";
    head += "\r\n";

    bool ok = true;
    // A HEAD answer announces the length the body would have, but sends no body bytes.
    if (c.request.method == "HEAD") {
        ok = writeAll(c.fd, head);
    } else if (!streamed) {
        head += res.body;
        ok = writeAll(c.fd, head);
    } else {
        ok = writeAll(c.fd, head);
        std::vector<char> buffer(64 * 1024);
        for (std::uint64_t offset = 0; ok && offset < length;) {
            const size_t want = static_cast<size_t>(std::min<std::uint64_t>(buffer.size(), length - offset));
            const ssize_t got = res.stream(offset, buffer.data(), want);
            // The announced length can no longer be met, so the connection is closed; if it were
            // kept, the client would take the next answer for the missing bytes.
            if (got <= 0) {
                ok = false;
                break;
            }
            ok = writeAll(c.fd, std::string_view(buffer.data(), static_cast<size_t>(got)));
            offset += static_cast<std::uint64_t>(got);
        }
    }
    {
        // The last use of c on this thread: once the entry is in returned_, the loop may reuse or
        // close the connection.
        std::lock_guard lock(queueMutex_);
        returned_.emplace_back(&c, keep && ok);
    }
    const std::uint64_t one = 1;
    // Written after the entry was added, so the loop finds it when it wakes.
    [[maybe_unused]] const auto n = ::write(wakeFd_, &one, sizeof one);
}

// Sends everything or returns false. The socket is non-blocking, so a full send buffer is waited
// out with poll.
bool HttpServer::writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n > 0) {
            bytes.remove_prefix(static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{fd, POLLOUT, 0};
            // writeTimeout limits each single wait, not the whole answer: a client that keeps
            // reading may take longer in total, one that stops reading is given up.
            const int ready = ::poll(&p, 1, static_cast<int>(settings_.writeTimeout.count()));
            if (ready <= 0 || (p.revents & (POLLERR | POLLHUP | POLLNVAL))) return false;
            continue;
        }
        return false;
    }
    return true;
}

} // namespace lt::server
