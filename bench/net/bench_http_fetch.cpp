// Fetches a list of URLs into a folder with at most N transfers at a time, through the engine's HTTP
// client and a main-thread queue, the way the disk-cache writer uses it.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"

namespace {

namespace fs = std::filesystem;

/// The main thread's task queue: the client's worker posts, main() runs the tasks.
class MainQueue {
public:
    // The returned function keeps a bare pointer to this queue, so the queue must outlive whoever
    // posts through it. main() declares the queue before the client, which means the client is
    // destroyed first.
    lt::MainThreadPoster poster() {
        return [this](std::function<void()> task) {
            {
                std::lock_guard lock(mutex_);
                tasks_.push_back(std::move(task));
            }
            // Signalled after the lock is released, so the woken thread does not run straight into
            // a held mutex.
            wake_.notify_one();
        };
    }
    // Sleeps until there is at least one task, takes the whole batch with a swap and runs it
    // unlocked. A task may therefore post again without deadlocking on the mutex; what it posts
    // waits for the next call.
    void runOnce() {
        std::deque<std::function<void()>> tasks;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return !tasks_.empty(); });
            tasks.swap(tasks_);
        }
        for (auto& t : tasks) t();
    }

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> tasks_;
};

int usage() {
    std::fprintf(stderr, "usage: bench_http_fetch [--parallel N] --out DIR (URL... | --list FILE)\n");
    return 2;
}

/// The URL's last path segment, or a numbered name when it has none.
std::string fileNameFor(const std::string& url, size_t index) {
    // Cuts the query and fragment first, so a slash inside them is not taken for a path separator:
    // "a/b.png?x=c/d" gives "b.png". A path ending in a slash leaves an empty name, and with index
    // 3 becomes "file-3".
    std::string path = url.substr(0, url.find_first_of("?#"));
    const auto slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") name = "file-" + std::to_string(index);
    return name;
}

} // namespace

int main(int argc, char** argv) {
    size_t parallel = 10;
    fs::path out;
    std::vector<std::string> urls;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--parallel" && i + 1 < argc) {
            // Text that is not a number reads as 0, which the check after the loop turns into the
            // usage message.
            parallel = std::strtoul(argv[++i], nullptr, 10);
        } else if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (arg == "--list" && i + 1 < argc) {
            std::ifstream list(argv[++i]);
            if (!list) {
                std::fprintf(stderr, "cannot read %s\n", argv[i]);
                return 2;
            }
            for (std::string line; std::getline(list, line);)
                if (!line.empty() && line[0] != '#') urls.push_back(line);
        } else if (arg.rfind("--", 0) == 0) {
            // Also reached by a known option that comes last without its value, since the branches
            // above require one.
            return usage();
        } else {
            urls.push_back(arg);
        }
    }
    // A parallel count of 0 would start no transfer, and the wait for finished ones would never
    // end.
    if (out.empty() || urls.empty() || parallel == 0) return usage();
    std::error_code ec;
    fs::create_directories(out, ec);

    MainQueue queue;
    lt::HttpClient client(queue.poster());
    std::vector<lt::HttpRequestHandle> handles(urls.size());
    // Plain integers are enough because the completion callbacks that change them run as queue
    // tasks on the main thread.
    size_t next = 0, finished = 0, failed = 0;
    std::uint64_t bytes = 0;
    const auto start = std::chrono::steady_clock::now();

    // Held in a std::function so that the completion callback can call it by name to start the
    // next transfer.
    std::function<void()> startNext = [&] {
        const size_t i = next++;
        auto request = lt::HttpRequest::download(urls[i], (out / fileNameFor(urls[i], i)).string());
        request.connectTimeout = std::chrono::seconds(10);
        request.retries = 1;
        // The index is captured by value because the callback runs after this call's local
        // variables are gone.
        handles[i] = client.send(std::move(request), [&, i](const lt::HttpResponse& r) {
            ++finished;
            bytes += r.downloadedBytes;
            if (!r.ok()) {
                ++failed;
                std::fprintf(stderr, "failed %s: %ld %s\n", urls[i].c_str(), r.status, r.error.c_str());
            }
            // A finished transfer starts at most one other, which keeps the limit. With 25 URLs
            // and a limit of 10, ten start at once, the first 15 completions start one each and
            // the last 10 start none.
            if (next < urls.size()) startNext();
        });
    };
    while (next < urls.size() && next < parallel) startNext();
    while (finished < urls.size()) queue.runOnce();

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr, "%zu files, %zu failed, %.1f MB in %.3f s (%.1f MB/s)\n", urls.size(), failed,
                 bytes / 1e6, seconds, seconds > 0 ? bytes / 1e6 / seconds : 0.0);
    return failed == 0 ? 0 : 1;
}
