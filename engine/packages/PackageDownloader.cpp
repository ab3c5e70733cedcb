/*
 * Works through a list of files with a limited number of transfers at once. fill() launches files
 * in list order while there is room. finishFile() takes each response and either has the cache
 * accept the file and calls fill() again, or passes the file to the other host or to
 * retryOrFail(). A relaunch reuses the file's own slot, so next_ only moves forward. result_ is
 * set once: to success when the list is used up and nothing runs, or to failure by cancel() or the
 * first file out of retries.
 */
#include "engine/packages/PackageDownloader.h"

#include "engine/packages/RemoteFetch.h"

#include <algorithm>
#include <cassert>
#include <filesystem>

namespace lt {

namespace fs = std::filesystem;

namespace {
// A stalled host must not hold a slot for ever; a package file is at most some megabytes.
constexpr std::chrono::milliseconds kConnectTimeout{15'000};
// Ten minutes for one request, not for the whole list; each launch gets the full time anew.
constexpr std::chrono::milliseconds kFileTimeout{600'000};
} // namespace

// The limits are clamped because a concurrency of 0 would never launch anything, while a negative
// retry count simply means one try.
PackageDownloader::PackageDownloader(HttpClient* http, std::shared_ptr<const RemoteServices> remote,
                                     std::shared_ptr<PackageCache> cache, std::vector<PackageFileEntry> files,
                                     int maxConcurrent, int retries)
    : http_(http),
      remote_(std::move(remote)),
      cache_(std::move(cache)),
      files_(std::move(files)),
      maxConcurrent_(std::max(1, maxConcurrent)),
      retries_(std::max(0, retries)) {
    assert((files_.empty() || (http_ && remote_ && cache_)) &&
           "PackageDownloader::PackageDownloader(): files to fetch need a client, hosts and a cache");
    for (const auto& f : files_) totalBytes_ += f.size;
    slots_.resize(files_.size());
    for (std::size_t i = 0; i < files_.size(); ++i) slots_[i].entry = files_[i];
}

PackageDownloader::~PackageDownloader() {
    // Handles cancel in their destructors; nothing of this downloader runs afterwards.
    if (cache_) cache_->flush();
}

PackageDownloadProgress PackageDownloader::progress() const {
    PackageDownloadProgress p{totalDownloadCount(), doneCount_, totalBytes_, finishedBytes_};
    for (const auto& s : slots_)
        if (s.request.active()) p.doneBytes += std::min(s.received, s.entry.size);
    return p;
}

PackageOperation PackageDownloader::start() {
    if (result_) return result_;
    result_ = std::make_shared<AsyncResult<PackageResult>>();
    // An empty list is settled here and not through finish(), which uses cache_, and that may be
    // null in this case.
    if (files_.empty()) {
        result_->set({true, {}});
        return result_;
    }
    fill();
    return result_;
}

void PackageDownloader::cancel() {
    for (auto& s : slots_) s.request.cancel();
    running_ = 0;
    if (result_ && !result_->ready()) finish(false, "cancelled");
}

void PackageDownloader::fill() {
    while (running_ < maxConcurrent_ && next_ < slots_.size() && !result_->ready()) launch(next_++);
    // This also covers files whose parts were already complete on disk: launch() accepts them
    // without a request, so no response would arrive to end the download.
    if (running_ == 0 && next_ >= slots_.size() && !result_->ready()) finish(true, {});
}

void PackageDownloader::launch(std::size_t index) {
    Slot& slot = slots_[index];
    const std::string part = cache_->partialPath(slot.entry.name);
    std::error_code ec;
    // The part's length decides how to begin. For an entry of 1000 bytes, a part of 400 resumes at
    // byte 400, one of 1000 goes straight to the check, and one of 1200 is deleted and fetched
    // from the start.
    std::uint64_t have = fs::exists(part, ec) ? fs::file_size(part, ec) : 0;
    if (ec) have = 0;
    if (have > slot.entry.size) {
        // Left over from another version of the file: start over.
        fs::remove(part, ec);
        have = 0;
    }
    if (have == slot.entry.size && have > 0) {
        // Complete but not yet moved into place (the process stopped in between).
        std::string error;
        if (cache_->acceptDownload(slot.entry, &error)) {
            ++doneCount_;
            finishedBytes_ += slot.entry.size;
            report();
            return;
        }
        have = 0;
    }
    const bool fallback = preferFallback_ || slot.onFallback;
    slot.onFallback = fallback;
    const std::string url =
        fallback ? remote_->remoteFallbackUrl(slot.entry.name) : remote_->remoteMainUrl(slot.entry.name);
    HttpRequest request = HttpRequest::download(url, part);
    if (have > 0) request.rangeFrom = have;
    request.keepPartialFile = true;
    request.connectTimeout = kConnectTimeout;
    request.timeout = kFileTimeout;
    slot.received = have;
    ++running_;
    slot.request = http_->send(
        std::move(request), [this, index](const HttpResponse& r) { finishFile(index, r); },
        [this, index](std::uint64_t received, std::int64_t) {
            slots_[index].received = received;
            report();
        });
}

void PackageDownloader::finishFile(std::size_t index, const HttpResponse& response) {
    --running_;
    Slot& slot = slots_[index];
    if (!response.ok()) {
        const std::string why = describeHttpFailure(response);
        if (response.status == 416) {
            // The part does not fit the file on the host any more.
            std::error_code ec;
            // The part must go before the relaunch, which would otherwise measure it and ask for
            // the same range again.
            fs::remove(cache_->partialPath(slot.entry.name), ec);
        }
        if (!slot.onFallback && remote_->remoteFallbackUrl(slot.entry.name) != remote_->remoteMainUrl(slot.entry.name)) {
            // The main host failed: the same attempt goes to the fallback host.
            slot.onFallback = true;
            launch(index);
            // The relaunch may finish from a complete part without starting a request, so fill()
            // has to look again for free room or the end of the list.
            fill();
            return;
        }
        retryOrFail(index, slot.entry.name + ": " + why);
        return;
    }
    std::string error;
    if (!cache_->acceptDownload(slot.entry, &error)) {
        retryOrFail(index, error);
        return;
    }
    if (slot.onFallback && !preferFallback_) preferFallback_ = true;
    ++doneCount_;
    finishedBytes_ += slot.entry.size;
    report();
    fill();
}

void PackageDownloader::retryOrFail(std::size_t index, const std::string& error) {
    Slot& slot = slots_[index];
    if (onError) onError(slot.entry.name, error);
    // The onError handler may have called cancel(), which already set the result; nothing may be
    // launched after that.
    if (result_->ready()) return;
    // With retries_ at 3 a file gets four tries, and the fourth failure ends the whole download.
    // Moving from main to fallback host is not counted, so those tries can make up to eight
    // requests.
    if (++slot.attempts > retries_) {
        finish(false, error);
        return;
    }
    // A retry starts from the main host again unless it has already proven unreachable.
    slot.onFallback = false;
    launch(index);
    fill();
}

void PackageDownloader::finish(bool ok, std::string error) {
    if (!ok) {
        for (auto& s : slots_) s.request.cancel();
        running_ = 0;
    }
    cache_->flush();
    result_->set({ok, std::move(error)});
}

void PackageDownloader::report() {
    if (onProgress) onProgress(progress());
}

} // namespace lt
