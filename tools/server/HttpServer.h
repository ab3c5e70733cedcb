#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace lt::server {

// One complete HTTP/1.x request, body included (already de-chunked).
struct ServerRequest {
    std::string method;
    std::string target;  // as sent: path and query
    std::string path;    // percent-decoded path, no query
    std::string query;   // raw text after "?", undecoded
    std::string version; // "HTTP/1.1"
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string peer; // the client's IP address

    // The first value of a header (names compare without case); empty when absent.
    std::string header(std::string_view name) const;
    bool hasHeader(std::string_view name) const;
};

struct ServerResponse {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // A streamed body of exactly `streamLength` bytes, announced in Content-Length: `stream` fills
    // up to `max` bytes at `offset` and returns how many; zero or less cuts the connection short.
    std::uint64_t streamLength = 0;
    std::function<ssize_t(std::uint64_t offset, char* out, size_t max)> stream;
};

// The HTTP/1.1 front of the server. One event loop owns every connection and reads each request
// whole (head within a deadline, body within the size limit however it is framed) before a worker
// sees it, so slow or stalled clients only cost a socket. Workers run the handler and write the
// answer; requests marked heavy (password hashing) run on their own small pool so they can never
// take every worker.
class HttpServer {
public:
    struct Settings {
        size_t maxBodyBytes = 1 << 20;
        size_t maxRequestLineBytes = 8192;
        size_t maxHeadBytes = 64 * 1024;
        // The whole head must arrive within this of the connection turning idle (accepted, or its
        // previous answer sent); the body within bodyTimeout after the head.
        std::chrono::milliseconds headTimeout{10'000};
        std::chrono::milliseconds bodyTimeout{30'000};
        // An answer whose client takes nothing for this long is abandoned.
        std::chrono::milliseconds writeTimeout{10'000};
        size_t maxConnections = 16'000;
        size_t maxRequestsPerConnection = 1000;
        unsigned workers = 16;
        unsigned heavyWorkers = 2;
        // Heavy requests waiting beyond this are answered 503 at once.
        size_t maxHeavyQueue = 64;
    };

    using Handler = std::function<void(const ServerRequest&, ServerResponse&)>;
    using Classifier = std::function<bool(const ServerRequest&)>;

    HttpServer(Settings settings, Handler handler, Classifier heavy);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds 127.0.0.1:port (0 = any free port) with the system's usual backlog; returns the port, or
    // -1 with errno set.
    int bind(int port);
    // Serves until stop(); false when the loop could not run.
    bool run();
    // Safe from any thread: the loop returns, workers finish the request at hand.
    void stop();

    // Counts for the log and tests.
    std::uint64_t connectionsRefused() const { return refusedConnections_.load(); }

private:
    struct Connection;
    enum class Lane { General, Heavy };

    void acceptAll();
    void readFrom(Connection& c);
    // Parses what is buffered; true while the connection stays open.
    bool advance(Connection& c);
    bool parseHead(Connection& c, size_t headEnd);
    bool readChunks(Connection& c);
    // Hands the complete request to a worker; false when it was refused (and the connection closed).
    bool dispatch(Connection& c);
    void refuse(Connection& c, int status, std::string_view text);
    void closeConnection(int fd);
    void sweepDeadlines();
    void takeBack();
    void workerLoop(Lane lane);
    void serve(Connection& c);
    bool writeAll(int fd, std::string_view bytes);

    Settings settings_;
    Handler handler_;
    Classifier heavy_;
    int listenFd_ = -1;
    int epollFd_ = -1;
    int wakeFd_ = -1;
    std::atomic<bool> stopping_{false};
    std::atomic<std::uint64_t> refusedConnections_{0};
    std::unordered_map<int, std::unique_ptr<Connection>> connections_;

    std::mutex queueMutex_;
    std::condition_variable generalReady_;
    std::condition_variable heavyReady_;
    std::deque<Connection*> general_;
    std::deque<Connection*> heavyQueue_;
    // Connections workers are done with: {connection, keep it open}.
    std::vector<std::pair<Connection*, bool>> returned_;
    std::vector<std::thread> workers_;
};

// Decodes "%XY" escapes of a request path ("+" stays as it is); a "%" not followed by two hex digits
// stays too.
std::string decodePath(std::string_view text);

} // namespace lt::server
