/*
 * Maps URLs to files in per-kind folders and fills those files by download. Fetch keeps one entry
 * in running_ per save path; the HTTP completion leads to Finish, which takes the entry out, moves
 * the temporary file into place and then calls the waiters. ReplaceFile uses the same
 * write-then-rename route for bytes already in memory. running_ has no lock, so Fetch and Finish
 * must run on the same thread.
 */
#include "app/net/DownloadCache.h"

#include "app/core/PathStatic.h"
#include "app/utility/PathUtility.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {
// Temporary files start with this, so a URL can never name one as a cache file.
constexpr const char* kTempPrefix = ".lt-download-";

// The process id and the counter keep names apart between processes and between calls. The file
// sits in the target's own folder because a rename cannot cross file systems.
std::string TempPathFor(const std::string& savePath) {
    static std::atomic<unsigned long> counter{0};
    const fs::path target(savePath);
    const std::string name = std::string(kTempPrefix) + std::to_string(::getpid()) + "-" +
                             std::to_string(counter.fetch_add(1)) + ".part";
    return (target.parent_path() / name).string();
}

bool IsWholeSuccess(const lt::HttpResponse& r) { return r.ok() && r.status >= 200 && r.status < 300; }
} // namespace

DownloadCache::DownloadCache(std::shared_ptr<lt::HttpClient> client) : client_(std::move(client)) {}

DownloadCache::~DownloadCache() {
    *alive_ = false;
    // The alive flag is already false here, so a completion triggered by cancel() skips Finish and
    // cannot erase from running_ during this loop.
    for (auto& [path, run] : running_) {
        run.handle.cancel();
        std::error_code ec;
        fs::remove(run.tempPath, ec);
    }
}

const std::string& DownloadCache::FolderFor(DownloadFileType fileType) {
    using P = PathStatic::PersistentDataPath;
    switch (fileType) {
    case DownloadFileType::TEXTUREFILE: return P::TEXTUREFILE;
    case DownloadFileType::AUDIOFILE: return P::AUDIOFILE;
    case DownloadFileType::VIDEOFILE: return P::VIDEOFILE;
    case DownloadFileType::TEXTFILE: return P::TEXTFILE;
    case DownloadFileType::ASSETBUNDLE: return P::ASSETBUNDLE;
    }
    return P::OTHERFILE;
}

// The text "a/b.png?v=2" gives "b.png?v=2", so a changed query means a different cache file. A URL
// ending in "/" gives an empty name, which CachePath rejects.
std::string DownloadCache::FileNameOf(const std::string& url) {
    const auto slash = url.rfind('/');
    return slash == std::string::npos ? url : url.substr(slash + 1);
}

std::optional<std::string> DownloadCache::CachePath(const std::string& url, DownloadFileType fileType) {
    const std::string name = FileNameOf(url);
    // The name comes from outside data: it must stay a plain file inside the folder.
    if (name.empty() || name == "." || name == ".." || name.find_first_of(std::string("\\\0", 2)) != std::string::npos ||
        name.rfind(kTempPrefix, 0) == 0)
        return std::nullopt;
    const std::string& folder = FolderFor(fileType);
    if (folder.empty()) return std::nullopt;
    return UtilityTool::PathUtility::Combine(folder, name);
}

bool DownloadCache::IsFileExists(const std::string& url, DownloadFileType fileType, std::string& savePath) {
    const auto path = CachePath(url, fileType);
    savePath = path.value_or(std::string{});
    std::error_code ec;
    // The error_code overload makes a failed lookup count as "not there" instead of throwing, and
    // a directory of that name does not count as a file.
    return path && fs::is_regular_file(*path, ec);
}

bool DownloadCache::ReplaceFile(const std::string& path, const std::string& bytes) {
    if (path.empty()) return false;
    const std::string temp = TempPathFor(path);
    std::error_code ec;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        // Tested only after close(), because buffered bytes may be written just then and a full
        // disk may show up no earlier. A failed open or write also leaves the stream in a failed
        // state, so this one test covers all three.
        if (!out) {
            fs::remove(temp, ec);
            return false;
        }
    }
    // On POSIX the rename replaces an existing file in one step, so a reader finds either the old
    // content or the new, not a mixture.
    fs::rename(temp, path, ec);
    if (!ec) return true;
    fs::remove(temp, ec);
    return false;
}

void DownloadCache::Fetch(const std::string& url, const std::string& savePath, int retries, Done done) {
    // Joining goes by save path alone: the later caller's url and retries are ignored.
    if (auto it = running_.find(savePath); it != running_.end()) {
        it->second.waiters.push_back(std::move(done));
        return;
    }
    // This failure is reported before Fetch returns, so a caller must be ready for done to run
    // inside the call.
    if (savePath.empty()) {
        lt::HttpResponse r;
        r.result = lt::HttpResult::DataProcessingError;
        r.error = "no file to save to";
        done(r);
        return;
    }
    Running run;
    run.tempPath = TempPathFor(savePath);
    run.waiters.push_back(std::move(done));
    auto request = lt::HttpRequest::download(url, run.tempPath);
    request.rangeFrom = 0; // always the whole file: an interrupted download is not resumed
    request.retries = retries;
    // The completion may come after the cache is gone. It holds only a weak pointer and uses
    // `this` only while the flag exists and is still true.
    std::weak_ptr<bool> alive = alive_;
    auto& slot = running_[savePath];
    slot = std::move(run);
    slot.handle = client_->send(std::move(request), [this, alive, savePath](const lt::HttpResponse& r) {
        if (alive.lock() && *alive.lock()) Finish(savePath, r);
    });
}

void DownloadCache::Finish(const std::string& savePath, lt::HttpResponse response) {
    auto it = running_.find(savePath);
    if (it == running_.end()) return;
    // The entry leaves the map before any waiter runs, so a waiter that fetches the same path
    // again starts a new transfer instead of joining the finished one.
    Running run = std::move(it->second);
    running_.erase(it);
    std::error_code ec;
    if (IsWholeSuccess(response)) {
        fs::rename(run.tempPath, savePath, ec);
        // A complete download that cannot be moved becomes a failure, and filePath is cleared so
        // that no waiter opens a file that is not there.
        if (ec) {
            response.result = lt::HttpResult::DataProcessingError;
            response.error = "cannot move the download into place: " + ec.message();
            response.filePath.clear();
        } else {
            response.filePath = savePath;
        }
    } else if (response.ok()) {
        // A non-2xx answer below 400 (e.g. 304) carries no file: not a successful download.
        response.result = lt::HttpResult::ProtocolError;
    }
    fs::remove(run.tempPath, ec); // nothing of a failed or moved download stays behind
    for (auto& done : run.waiters) done(response);
}
