#pragma once
// A video decoded ahead on its own worker thread into a small bounded queue of pictures. The worker
// opens the address, decodes the first picture and reports; then it keeps the queue full, waiting while
// it is. The main thread takes pictures in order. With a VideoSound, a second worker decodes the sound
// track into it (the player resets that sound whenever it rewinds). Destroying the stream cancels
// blocking reads and joins.
#include "engine/media/VideoDecoder.h"
#include "engine/media/VideoFrame.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace lt {

class VideoSound;

class VideoStream {
public:
    /// Called once on the worker thread: the error text (empty on success) and the clip's description.
    using OpenedFn = std::function<void(const std::string& error, const VideoInfo& info)>;

    VideoStream(std::string url, OpenedFn opened, std::size_t depth = 4, std::shared_ptr<VideoSound> sound = nullptr);
    ~VideoStream();
    VideoStream(const VideoStream&) = delete;
    VideoStream& operator=(const VideoStream&) = delete;

    /// The oldest queued item, waiting up to `wait` for the worker when none is queued; nullptr when none
    /// arrived. Valid until pop() or rewind(). Main thread only.
    VideoFrame* front(std::chrono::nanoseconds wait);
    void pop();
    /// Drops the queue and decodes again from the first picture.
    void rewind();

private:
    void run();
    void runSound(std::unique_ptr<VideoSoundDecoder> decoder);

    std::string url_;
    OpenedFn opened_;
    std::size_t depth_;
    std::atomic<bool> cancel_{false};
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<VideoFrame> queue_;
    std::uint64_t epoch_ = 0;    // bumped by rewind(); a picture decoded before it is dropped
    bool rewindAsked_ = false;
    bool finished_ = false;      // End or Error queued: the worker waits for a rewind
    std::shared_ptr<VideoSound> sound_;
    std::thread worker_;
    std::thread soundWorker_; // started by worker_ once the sound track is open
};

} // namespace lt
