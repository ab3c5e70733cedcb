#pragma once
// A real HTTP server on 127.0.0.1 with the routes the client tests talk to.
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace lt::test {

/// Deterministic content that shows any shift, doubling or gap in a downloaded copy.
inline std::string makeContent(size_t size) {
    std::string s(size, '\0');
    uint32_t x = 2463534242u;
    for (auto& c : s) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<char>(x);
    }
    return s;
}

class TestServer {
public:
    static constexpr size_t kFileSize = 1 << 20;

    TestServer() : content_(makeContent(kFileSize)) {
        // Enough threads for the concurrency gate, and one request per connection so an idle
        // keep-alive connection never holds a thread that a waiting request needs.
        server_.new_task_queue = [] { return new httplib::ThreadPool(48); };
        server_.set_keep_alive_max_count(1);
        routes();
        port_ = server_.bind_to_any_port("127.0.0.1");
        widenBacklog();
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    ~TestServer() {
        release();
        server_.stop();
        thread_.join();
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    const std::string& content() const { return content_; }

    /// Lets every blocked handler finish.
    void release() {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        wake_.notify_all();
    }

    std::atomic<int> blockHits{0};
    std::atomic<int> flakyHits{0};
    std::atomic<int> statusHits{0};
    std::atomic<int> postCutHits{0};
    std::atomic<int> streamStarted{0};
    std::atomic<bool> streamDisconnected{false};
    std::atomic<int> flakyFailures{1}; // how many /flaky requests are cut before one is served whole
    std::string lastRange;              // Range header of the last /file or /flaky request
    std::mutex rangeMutex;

private:
    /// The server listens with a backlog of 5; a burst of parallel connects would then wait for SYN
    /// retransmits (seconds). Listening again on the same socket only widens the queue.
    void widenBacklog() const {
        for (int fd = 3; fd < 4096; ++fd) {
            int accepting = 0;
            socklen_t len = sizeof accepting;
            if (::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &accepting, &len) != 0 || !accepting) continue;
            sockaddr_in addr{};
            socklen_t alen = sizeof addr;
            if (::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &alen) == 0 && addr.sin_family == AF_INET &&
                ntohs(addr.sin_port) == port_) {
                ::listen(fd, 1024);
                return;
            }
        }
    }

    void routes() {
        server_.Get("/text", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
        server_.Get("/empty", [](const httplib::Request&, httplib::Response& res) { res.set_content("", "text/plain"); });
        server_.Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/text"); });
        // "/goto?code=307&to=URL": a redirect to anywhere, as a hostile or careless server may send.
        const auto redirectTo = [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.get_param_value("code"));
            res.set_header("Location", req.get_param_value("to"));
        };
        server_.Get("/goto", redirectTo);
        server_.Post("/goto", redirectTo);
        server_.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        server_.Get("/headers", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("token=" + req.get_header_value("X-Authorization-With"), "text/plain");
        });
        server_.Post("/post-cut", [this](const httplib::Request&, httplib::Response& res) {
            ++postCutHits;
            serveCut(res, true);
        });
        server_.Get(R"(/status/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
            ++statusHits;
            res.status = std::stoi(req.matches[1]);
            res.set_content("status " + std::string(req.matches[1]), "text/plain");
        });
        server_.Get(R"(/id/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(req.matches[1]), "text/plain");
        });
        server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + "|" + req.get_header_value("X-Authorization-With") +
                                "|" + req.body,
                            "text/plain");
        });
        server_.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_param_value("name") + "|" + req.get_param_value("q"), "text/plain");
        });
        server_.Get("/block", [this](const httplib::Request&, httplib::Response& res) {
            ++blockHits;
            std::unique_lock lock(mutex_);
            wake_.wait_for(lock, std::chrono::seconds(10), [&] { return released_; });
            res.set_content("late", "text/plain");
        });
        server_.Get("/gate", [this](const httplib::Request& req, httplib::Response& res) {
            const int needed = std::stoi(req.get_param_value("n"));
            std::unique_lock lock(mutex_);
            ++gateArrived_;
            wake_.notify_all();
            const bool all = wake_.wait_for(lock, std::chrono::seconds(10), [&] { return gateArrived_ >= needed; });
            res.status = all ? 200 : 503;
            res.set_content(all ? "together" : "alone", "text/plain");
        });
        server_.Get("/file", [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard lock(rangeMutex);
                lastRange = req.get_header_value("Range");
            }
            res.set_content(content_, "application/octet-stream"); // the server applies a Range itself
        });
        server_.Get("/cut", [this](const httplib::Request&, httplib::Response& res) { serveCut(res, true); });
        server_.Get("/flaky", [this](const httplib::Request&, httplib::Response& res) {
            serveCut(res, ++flakyHits <= flakyFailures.load());
        });
        server_.Get("/stream", [this](const httplib::Request&, httplib::Response& res) {
            ++streamStarted;
            res.set_chunked_content_provider("application/octet-stream", [this](size_t, httplib::DataSink& sink) {
                // Keeps sending until the client goes away (or a bound passes), a little at a time.
                for (int i = 0; i < 2000; ++i) {
                    if (!sink.is_writable() || !sink.write(content_.data(), 16 * 1024)) {
                        streamDisconnected = true;
                        return false;
                    }
                    std::unique_lock lock(mutex_);
                    if (wake_.wait_for(lock, std::chrono::milliseconds(5), [&] { return released_; })) break;
                }
                sink.done();
                return true;
            });
        });
    }

    /// Announces the whole length, then drops the connection half-way when `cut`.
    void serveCut(httplib::Response& res, bool cut) {
        const size_t limit = cut ? content_.size() / 2 : content_.size();
        res.set_content_provider(content_.size(), "application/octet-stream",
                                 [this, limit](size_t offset, size_t length, httplib::DataSink& sink) {
                                     if (offset >= limit) return false;
                                     const size_t n = std::min({length, limit - offset, size_t(64 * 1024)});
                                     sink.write(content_.data() + offset, n);
                                     return true;
                                 });
    }

    httplib::Server server_;
    std::string content_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool released_ = false;
    int gateArrived_ = 0;
};

} // namespace lt::test
