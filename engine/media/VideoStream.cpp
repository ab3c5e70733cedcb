/*
 * The worker and the callers share the queue and its flags under one mutex, and one condition
 * variable carries wake-ups in both directions. A caller looks at the head with front() and then
 * frees its slot with pop(), which lets the worker decode again. rewind() bumps an epoch that the
 * worker compares after decoding, so it can tell a picture from the old position.
 */
#include "engine/media/VideoStream.h"

namespace lt {

VideoStream::VideoStream(std::string url, OpenedFn opened, std::size_t depth)
    : url_(std::move(url)), opened_(std::move(opened)), depth_(depth < 1 ? 1 : depth) {
    worker_ = std::thread([this] { run(); });
}

VideoStream::~VideoStream() {
    {
        // Setting the flag under the mutex keeps it from falling between the worker's test and its
        // sleep, where the wake-up would be lost and join() would hang.
        std::lock_guard lock(mutex_);
        cancel_ = true;
    }
    changed_.notify_all();
    worker_.join();
}

void VideoStream::run() {
    VideoDecoder decoder;
    std::string error = decoder.open(url_, &cancel_);
    if (error.empty()) {
        VideoFrame first = decoder.next();
        if (first.kind != VideoFrame::Kind::Picture)
            error = first.kind == VideoFrame::Kind::Error ? first.error : "the video has no pictures";
        else {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(first));
        }
    }
    // A cancelled stream ends here without calling opened_.
    if (cancel_) return;
    opened_(error, decoder.info());
    if (!error.empty()) return;

    for (;;) {
        std::uint64_t epoch;
        {
            std::unique_lock lock(mutex_);
            // With depth_ 4 the worker sleeps at four queued items and decodes one more after a
            // pop(). A rewind wakes it even when the queue is full or finished.
            changed_.wait(lock, [&] { return cancel_ || rewindAsked_ || (!finished_ && queue_.size() < depth_); });
            if (cancel_) return;
            epoch = epoch_;
            if (rewindAsked_) {
                rewindAsked_ = false;
                // The decoder rewinds unlocked so that callers are not held up. Another rewind()
                // may arrive meanwhile, so the error below counts only if the epoch is unchanged.
                lock.unlock();
                std::string err = decoder.rewind();
                if (!err.empty()) {
                    std::lock_guard relock(mutex_);
                    if (epoch == epoch_) {
                        queue_.push_back({VideoFrame::Kind::Error, {}, 0, err});
                        finished_ = true;
                    }
                    changed_.notify_all();
                }
                continue;
            }
        }
        VideoFrame f = decoder.next();
        std::lock_guard lock(mutex_);
        if (epoch != epoch_) continue; // decoded before a rewind: belongs to the old position
        // The end or error item is queued behind the pictures, so the caller meets it in order.
        if (f.kind != VideoFrame::Kind::Picture) finished_ = true;
        queue_.push_back(std::move(f));
        changed_.notify_all();
    }
}

VideoFrame* VideoStream::front(std::chrono::nanoseconds wait) {
    std::unique_lock lock(mutex_);
    if (queue_.empty() && wait.count() > 0) changed_.wait_for(lock, wait, [&] { return !queue_.empty(); });
    // Elements of a deque stay in place while the worker appends, so the pointer outlives the lock.
    return queue_.empty() ? nullptr : &queue_.front();
}

void VideoStream::pop() {
    {
        std::lock_guard lock(mutex_);
        if (!queue_.empty()) queue_.pop_front();
    }
    changed_.notify_all();
}

void VideoStream::rewind() {
    {
        std::lock_guard lock(mutex_);
        queue_.clear();
        ++epoch_;
        rewindAsked_ = true;
        finished_ = false;
    }
    changed_.notify_all();
}

} // namespace lt
