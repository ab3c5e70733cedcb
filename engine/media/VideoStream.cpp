/*
 * Decodes pictures on one thread and, when a sound sink is given and a track is present, sound on
 * a second thread that the first one starts. Pictures pass through queue_ under mutex_, and
 * changed_ wakes whichever side waits for room, a rewind or an item. A rewind raises epoch_, so
 * that work begun earlier is recognised and dropped; the sound loop compares pass numbers for the
 * same purpose. cancel_ ends both loops, and the destructor joins the threads before the members
 * go away.
 */
#include "engine/media/VideoStream.h"

#include "engine/core/Log.h"
#include "engine/media/VideoSound.h"

namespace lt {

VideoStream::VideoStream(std::string url, OpenedFn opened, std::size_t depth, std::shared_ptr<VideoSound> sound)
    : url_(std::move(url)), opened_(std::move(opened)), depth_(depth < 1 ? 1 : depth), sound_(std::move(sound)) {
    // Started in the body, when every member is initialised, because run() uses them at once and
    // may assign soundWorker_.
    worker_ = std::thread([this] { run(); });
}

VideoStream::~VideoStream() {
    {
        // Although cancel_ is atomic, it is set under the lock so the worker cannot miss the
        // wake-up between testing its condition and going to sleep.
        std::lock_guard lock(mutex_);
        cancel_ = true;
    }
    changed_.notify_all();
    if (sound_) sound_->wake();
    worker_.join();
    // Looked at only after worker_ has ended, since that thread is the one that assigns
    // soundWorker_.
    if (soundWorker_.joinable()) soundWorker_.join();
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
    VideoInfo info = decoder.info();
    if (error.empty() && sound_ && !cancel_) {
        auto sound = std::make_unique<VideoSoundDecoder>();
        bool present = false;
        const std::string soundError = sound->open(url_, sound_->frequency(), sound_->channels(), present, &cancel_);
        // A sound track that cannot be decoded leaves the pictures playing on their own.
        if (!soundError.empty()) logger().warning("VideoStream: " + url_ + ": " + soundError);
        if (present) {
            info.hasSound = true;
            soundWorker_ = std::thread([this, d = std::move(sound)]() mutable { runSound(std::move(d)); });
        }
    }
    if (cancel_) return;
    opened_(error, info);
    if (!error.empty()) return;

    for (;;) {
        std::uint64_t epoch;
        {
            std::unique_lock lock(mutex_);
            // A rewind passes even when the queue is full or finished_ is set. With depth 4,
            // decoding resumes at 3 queued items.
            changed_.wait(lock, [&] { return cancel_ || rewindAsked_ || (!finished_ && queue_.size() < depth_); });
            if (cancel_) return;
            epoch = epoch_;
            if (rewindAsked_) {
                rewindAsked_ = false;
                // Rewinding the decoder may take time, so front() and pop() must not be blocked
                // meanwhile.
                lock.unlock();
                std::string err = decoder.rewind();
                if (!err.empty()) {
                    std::lock_guard relock(mutex_);
                    // If another rewind came in meanwhile, this error is stale and the loop tries
                    // again.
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
        // The End or Error item is still queued below, so the reader meets it after the last
        // picture.
        if (f.kind != VideoFrame::Kind::Picture) finished_ = true;
        queue_.push_back(std::move(f));
        changed_.notify_all();
    }
}

void VideoStream::runSound(std::unique_ptr<VideoSoundDecoder> decoder) {
    std::uint64_t pass = sound_->pass();
    std::vector<std::int16_t> samples;
    for (;;) {
        std::string error;
        for (;;) {
            if (cancel_ || sound_->pass() != pass) break;
            if (!decoder->next(samples, error)) {
                if (!error.empty() && !cancel_) logger().warning("VideoStream: " + url_ + ": " + error);
                sound_->finish(pass);
                break;
            }
            // Samples count every channel: 2048 samples in 2 channels are 1024 frames.
            const int frames = int(samples.size() / std::size_t(sound_->channels()));
            if (!sound_->push(samples.data(), frames, pass, cancel_)) break;
        }
        if (cancel_) return;
        // A changed pass means the reset has already happened, so there is nothing to await; a
        // zero from awaitReset ends the thread.
        if (sound_->pass() == pass && !(pass = sound_->awaitReset(pass, cancel_))) return;
        pass = sound_->pass();
        if (const std::string err = decoder->rewind(); !err.empty()) {
            logger().warning("VideoStream: " + url_ + ": " + err);
            sound_->finish(pass);
            if (!(pass = sound_->awaitReset(pass, cancel_))) return;
        }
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
        // Changed under the same lock as the clearing, so no older picture can slip into the
        // emptied queue.
        ++epoch_;
        rewindAsked_ = true;
        finished_ = false;
    }
    changed_.notify_all();
}

} // namespace lt
