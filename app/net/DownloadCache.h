#pragma once
// The on-disk download cache: which file a URL maps to, and the downloads that fill it. A download writes
// to a temporary file in the target's folder and is renamed into place only when complete, so a file at a
// cache path is always whole (its existence alone makes it valid). Two downloads to the same path at the
// same time share one transfer: the later caller waits for the running one and gets its result.
#include "app/utility/Enums.h"
#include "engine/net/HttpClient.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class DownloadCache {
public:
    using Done = std::function<void(const lt::HttpResponse&)>;

    explicit DownloadCache(std::shared_ptr<lt::HttpClient> client);
    /// Cancels every running download; no Done runs afterwards.
    ~DownloadCache();
    DownloadCache(const DownloadCache&) = delete;
    DownloadCache& operator=(const DownloadCache&) = delete;

    /// The cache folder of a content kind (OTHERFILE for any value outside the enumeration).
    static const std::string& FolderFor(DownloadFileType fileType);
    /// The file name a URL is cached under: the text after its last "/", query included, nothing decoded.
    static std::string FileNameOf(const std::string& url);
    /// The cache path of `url`, or nothing when its file name cannot be a file of the folder (empty, ".",
    /// "..", a name with a separator or NUL, or one of our temporary names): such a URL is never cached.
    static std::optional<std::string> CachePath(const std::string& url, DownloadFileType fileType);
    /// Sets `savePath` to the cache path ("" when the URL cannot be cached) and says whether a file is there.
    static bool IsFileExists(const std::string& url, DownloadFileType fileType, std::string& savePath);

    /// Replaces the file at `path` with `bytes` through a temporary file renamed into place; false (and
    /// the old file untouched) when it cannot.
    static bool ReplaceFile(const std::string& path, const std::string& bytes);

    /// GETs `url` (always from the first byte: "Range: bytes=0-") into `savePath` and calls `done` on the
    /// main thread. A 2xx answer replaces the file at `savePath`; anything else leaves it as it was and
    /// leaves no temporary file behind. A download already running to `savePath` is joined instead.
    void Fetch(const std::string& url, const std::string& savePath, int retries, Done done);

    /// Downloads running now.
    std::size_t RunningCount() const { return running_.size(); }

private:
    struct Running {
        lt::HttpRequestHandle handle;
        std::string tempPath;
        std::vector<Done> waiters;
    };
    void Finish(const std::string& savePath, lt::HttpResponse response);

    std::shared_ptr<lt::HttpClient> client_;
    std::map<std::string, Running> running_; // by save path
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
