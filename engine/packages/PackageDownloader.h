#pragma once
// Downloads the files of a package version that are not cached yet: at most `maxConcurrent` at a time,
// each tried again up to `retries` times, the fallback host used when the main one fails (and preferred
// from then on). Every file is streamed into "<name>.part" (resumed with a range request when a part is
// there), checked against its size and SHA-256, and only then renamed into the cache. Events and the
// result arrive on the main thread. Destroying the downloader stops it; finished files stay cached and
// parts stay to resume.
#include "engine/net/HttpClient.h"
#include "engine/packages/PackageCache.h"
#include "engine/packages/PackageTypes.h"
#include "engine/packages/RemoteServices.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lt {

struct PackageDownloadProgress {
    int totalCount = 0;
    int doneCount = 0;
    std::uint64_t totalBytes = 0;
    std::uint64_t doneBytes = 0; ///< finished files plus what has arrived of the running ones
};

class PackageDownloader {
public:
    /// `http` may be null only when `files` is empty (nothing to fetch).
    PackageDownloader(HttpClient* http, std::shared_ptr<const RemoteServices> remote,
                      std::shared_ptr<PackageCache> cache, std::vector<PackageFileEntry> files, int maxConcurrent,
                      int retries);
    ~PackageDownloader();
    PackageDownloader(const PackageDownloader&) = delete;
    PackageDownloader& operator=(const PackageDownloader&) = delete;

    int totalDownloadCount() const { return static_cast<int>(files_.size()); }
    std::uint64_t totalDownloadBytes() const { return totalBytes_; }
    PackageDownloadProgress progress() const;

    /// Files and bytes done so far, after each change.
    std::function<void(const PackageDownloadProgress&)> onProgress;
    /// A file failed once (it may still be tried again): its name and why.
    std::function<void(const std::string& fileName, const std::string& error)> onError;

    /// Starts (once; later calls return the same result). Success when every file is cached; failure
    /// when a file still fails after its retries, with that file's error.
    PackageOperation start();
    /// Stops every running transfer; the result becomes a failure "cancelled".
    void cancel();

private:
    struct Slot {
        PackageFileEntry entry;
        int attempts = 0;
        bool onFallback = false;
        std::uint64_t received = 0;
        HttpRequestHandle request;
    };
    void fill();
    void launch(std::size_t index);
    void finishFile(std::size_t index, const HttpResponse& response);
    void retryOrFail(std::size_t index, const std::string& error);
    void finish(bool ok, std::string error);
    void report();

    HttpClient* http_;
    std::shared_ptr<const RemoteServices> remote_;
    std::shared_ptr<PackageCache> cache_;
    std::vector<PackageFileEntry> files_;
    std::vector<Slot> slots_;
    int maxConcurrent_;
    int retries_;
    std::uint64_t totalBytes_ = 0;
    std::uint64_t finishedBytes_ = 0;
    int doneCount_ = 0;
    int running_ = 0;
    std::size_t next_ = 0;
    bool preferFallback_ = false;
    PackageOperation result_;
};

} // namespace lt
