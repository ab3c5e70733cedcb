/*
 * Makes queued media on a small pool of threads that share the job list, the cache and one slot
 * for the first error. mediaKey digests a recipe's inputs into the name a result is cached under,
 * and runMediaJobs tries that name before it calls a job's make function. Read the results only
 * after it has returned true.
 */
#include "tools/content/media/MediaJobs.h"

#include "engine/packages/Sha256.h"

#include <atomic>
#include <mutex>
#include <thread>

namespace lt::content {

namespace {
// Bump when the way media are made changes, so cached results are not reused.
constexpr const char* kMediaVersion = "media-1";
} // namespace

std::string mediaKey(const std::string& kind, const std::vector<std::string>& inputs) {
    Sha256 h;
    // The length goes in before the text, so the inputs "ab", "c" and "a", "bc" feed different
    // bytes and get different keys.
    const auto feed = [&](const std::string& s) {
        const std::uint64_t n = s.size();
        h.update(&n, sizeof n);
        h.update(s.data(), s.size());
    };
    feed(kMediaVersion);
    feed(kind);
    feed(mediaToolVersions());
    for (const std::string& s : inputs) feed(s);
    return h.finishHex();
}

bool runMediaJobs(std::vector<MediaJob>& jobs, const MediaCache& cache, std::string& error, int workers) {
    std::atomic<std::size_t> next{0};
    std::mutex mutex;
    std::string first;
    const auto work = [&] {
        // The atomic counter gives each index to one thread, so a job's result is written without
        // the lock; only the shared message needs it.
        for (std::size_t i; (i = next++) < jobs.size();) {
            MediaJob& job = jobs[i];
            if (cache.get(job.key, job.result)) continue;
            ScratchFolder scratch;
            std::string why;
            std::vector<std::uint8_t> bytes;
            if (scratch.path().empty()) why = "cannot make a scratch folder";
            else if (job.make(scratch, bytes, why) && !bytes.empty()) {
                cache.put(job.key, bytes);
                job.result = std::move(bytes);
                continue;
            } else if (why.empty()) {
                why = "made nothing";
            }
            std::lock_guard lock(mutex);
            if (first.empty()) first = job.label + ": " + why;
        }
    };
    std::vector<std::thread> pool;
    for (int i = 0; i < std::max(1, workers); ++i) pool.emplace_back(work);
    for (auto& t : pool) t.join();
    if (!first.empty()) {
        error = first;
        return false;
    }
    return true;
}

} // namespace lt::content
