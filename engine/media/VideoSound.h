#pragma once
// The sound track of a playing video on its way to the mixer. A decoding thread pushes interleaved
// 16-bit samples (already in the device's rate and speaker count) into a bounded buffer; the mixer takes
// them out as it renders. The samples taken so far are the clip's sound position, and the video player
// shows the picture due at that position, so picture and sound cannot drift apart. After the track's
// last sample the position runs on in silence (a picture may outlast its sound).
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace lt {

class VideoSound {
public:
    VideoSound(int frequency, int channels, double bufferSeconds = 1.0);

    int frequency() const { return frequency_; }
    int channels() const { return channels_; }

    // Decoding side.
    /// The pass the decoder works for; a reset() starts a new one and drops what an older pass pushes.
    std::uint64_t pass() const;
    /// Appends `frames` frames, waiting while the buffer is full. False when `pass` is over or `cancel`
    /// turned true (wake the waiter with wake()).
    bool push(const std::int16_t* samples, int frames, std::uint64_t pass, const std::atomic<bool>& cancel);
    /// The track of `pass` has no more samples.
    void finish(std::uint64_t pass);
    /// Waits until a reset() asks for a new pass (returns it) or `cancel` turns true (returns 0).
    std::uint64_t awaitReset(std::uint64_t pass, const std::atomic<bool>& cancel);
    void wake();

    // Player side (main thread).
    /// Empties the buffer and starts a new pass at `startSeconds` (the first that many seconds of the
    /// next pass are dropped, so a loop can start a little way in); not playing afterwards.
    void reset(double startSeconds = 0);
    void setPlaying(bool playing);
    bool playing() const { return playing_.load(); }
    /// 0..1 before the listener volume.
    void setGain(float gain) { gain_.store(gain); }
    /// Seconds of sound rendered so far in this pass. With `smooth`, the time since the mixer last took
    /// samples is added (up to the length of what it took), so a device's large blocks do not make
    /// the pictures stutter.
    double position(bool smooth = false) const;

    // Mixer side.
    /// Adds `frames` frames of the track, scaled by the gain and `listener`, to `out` (saturating) and
    /// moves the position on; nothing when not playing. Returns the frames that came from the buffer.
    int mixInto(std::int16_t* out, int frames, float listener);
    /// Waits up to `wait` until `frames` frames are buffered, the track is finished or it is not
    /// playing (for mixing on a virtual clock, where a decoder that is behind must not change the result).
    void awaitBuffered(int frames, std::chrono::nanoseconds wait);

private:
    std::size_t bufferedFrames() const { return size_ / std::size_t(channels_); }

    const int frequency_;
    const int channels_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::int16_t> ring_;
    std::size_t head_ = 0;   // read index into ring_ (samples)
    std::size_t size_ = 0;   // samples buffered
    std::uint64_t pass_ = 1;
    bool finished_ = false;
    std::int64_t dropFrames_ = 0; // still to be dropped from the start of the pass
    std::int64_t rendered_ = 0;   // frames rendered in this pass (sound and trailing silence)
    std::int64_t lastBlock_ = 0;  // frames of the mixer's last take
    std::chrono::steady_clock::time_point lastMixAt_{};
    std::atomic<bool> playing_{false};
    std::atomic<float> gain_{1.f};
};

/// Every video sound track of one audio system, mixed together into the device (or a tap).
class VideoSoundMixer {
public:
    void add(const std::shared_ptr<VideoSound>& sound);
    void remove(const VideoSound* sound);
    /// Fills `out` (frames x channels samples) with the sum of the tracks.
    void render(std::int16_t* out, int frames, int channels, float listener);
    /// For a virtual clock: waits (bounded) until every playing track has `frames` frames ready.
    void awaitBuffered(int frames, std::chrono::nanoseconds wait);
    bool empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<VideoSound>> sounds_;
};

} // namespace lt
