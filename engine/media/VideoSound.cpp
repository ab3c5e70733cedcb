/*
 * Carries a track's samples from a decoding thread to the mixer through a ring buffer, and counts
 * the frames taken so that a position can be read from them. push() fills the ring and waits when
 * it is full, mixInto() drains it, and both work under the track's mutex. reset() raises the pass
 * number, after which push() and finish() calls with an older one change nothing; the decoder
 * learns the new number from awaitReset(). The mixer keeps the list of tracks under a lock of its
 * own and sums them into one block.
 */
#include "engine/media/VideoSound.h"

#include <algorithm>
#include <cmath>

namespace lt {

// Rate and channels are at least 1, so later divisions hold. The ring is a whole number of frames:
// 48000 Hz, 2 channels and 1 s give 96000 samples. Its size uses the two members declared before
// it, so their order matters.
VideoSound::VideoSound(int frequency, int channels, double bufferSeconds)
    : frequency_(std::max(1, frequency)), channels_(std::max(1, channels)),
      ring_(std::size_t(std::max(1024.0, bufferSeconds * frequency_)) * std::size_t(channels_)) {}

std::uint64_t VideoSound::pass() const {
    std::lock_guard lock(mutex_);
    return pass_;
}

bool VideoSound::push(const std::int16_t* samples, int frames, std::uint64_t pass, const std::atomic<bool>& cancel) {
    std::unique_lock lock(mutex_);
    while (frames > 0) {
        // Checked again on each turn, because waiting gives up the lock and a reset() may have
        // come in between.
        if (pass != pass_ || cancel) return false;
        // After reset(0.5) at 48000 Hz, 24000 frames are due to go: 23 pieces of 1024 vanish
        // whole, then the 24th loses 448 and its other 576 are buffered.
        if (dropFrames_ > 0) {
            const int drop = int(std::min<std::int64_t>(dropFrames_, frames));
            dropFrames_ -= drop;
            samples += std::size_t(drop) * std::size_t(channels_);
            frames -= drop;
            continue;
        }
        const std::size_t space = (ring_.size() - size_) / std::size_t(channels_);
        if (space == 0) {
            // Bounded: `cancel` is set without this lock, so a wake-up could slip in before the wait.
            changed_.wait_for(lock, std::chrono::milliseconds(50));
            continue;
        }
        const std::size_t n = std::min<std::size_t>(space, std::size_t(frames)) * std::size_t(channels_);
        for (std::size_t i = 0; i < n; ++i) ring_[(head_ + size_ + i) % ring_.size()] = samples[i];
        size_ += n;
        samples += n;
        frames -= int(n / std::size_t(channels_));
        changed_.notify_all();
    }
    return true;
}

void VideoSound::finish(std::uint64_t pass) {
    std::lock_guard lock(mutex_);
    if (pass == pass_) finished_ = true;
    changed_.notify_all();
}

std::uint64_t VideoSound::awaitReset(std::uint64_t pass, const std::atomic<bool>& cancel) {
    std::unique_lock lock(mutex_);
    while (!cancel && pass_ == pass) changed_.wait_for(lock, std::chrono::milliseconds(50));
    // 0 cannot be mistaken for a pass, since they count up from 1.
    return cancel ? 0 : pass_;
}

void VideoSound::wake() {
    std::lock_guard lock(mutex_);
    changed_.notify_all();
}

void VideoSound::reset(double startSeconds) {
    std::lock_guard lock(mutex_);
    ++pass_;
    head_ = size_ = 0;
    finished_ = false;
    dropFrames_ = std::max<std::int64_t>(0, std::llround(startSeconds * frequency_));
    // The skipped part counts as rendered, so position() reports the start point at once.
    rendered_ = dropFrames_;
    lastBlock_ = 0;
    playing_ = false;
    changed_.notify_all();
}

void VideoSound::setPlaying(bool playing) {
    std::lock_guard lock(mutex_);
    playing_ = playing;
    lastBlock_ = 0; // no smoothing across a pause
    changed_.notify_all();
}

double VideoSound::position(bool smooth) const {
    std::lock_guard lock(mutex_);
    double frames = double(rendered_);
    if (smooth && playing_ && lastBlock_ > 0) {
        // The last block is still leaving the speaker: count it as it goes.
        const double since = std::chrono::duration<double>(std::chrono::steady_clock::now() - lastMixAt_).count();
        // Right after a block is taken the position stands where the block began. With 9600 frames
        // rendered, a last block of 4800 and 0.05 s gone at 48000 Hz, it is 7200 frames, or 0.15
        // s.
        frames += std::min(since * frequency_, double(lastBlock_)) - double(lastBlock_);
    }
    return std::max(0.0, frames) / frequency_;
}

int VideoSound::mixInto(std::int16_t* out, int frames, float listener) {
    std::lock_guard lock(mutex_);
    if (!playing_ || frames <= 0) return 0;
    const float g = std::clamp(gain_.load(), 0.f, 1.f) * std::clamp(listener, 0.f, 1.f);
    const std::size_t have = bufferedFrames();
    const std::size_t take = std::min<std::size_t>(have, std::size_t(frames));
    const std::size_t n = take * std::size_t(channels_);
    for (std::size_t i = 0; i < n; ++i) {
        const float s = float(out[i]) + float(ring_[(head_ + i) % ring_.size()]) * g;
        // Limits the sum instead of letting it wrap: 30000 plus 10000 at half gain is stored as
        // 32767.
        out[i] = std::int16_t(std::clamp(std::lround(s), -32768l, 32767l));
    }
    head_ = (head_ + n) % ring_.size();
    size_ -= n;
    // A track that has ended runs on in silence; one whose decoder is behind holds its position.
    const std::int64_t moved = finished_ && take < std::size_t(frames) ? frames : std::int64_t(take);
    // Asked for 480 frames with 300 buffered, this adds 480 once the track has finished, 300
    // before.
    rendered_ += moved;
    lastBlock_ = moved;
    lastMixAt_ = std::chrono::steady_clock::now();
    if (take > 0) changed_.notify_all();
    return int(take);
}

void VideoSound::awaitBuffered(int frames, std::chrono::nanoseconds wait) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, wait, [&] {
        // A full ring also ends the wait, since a request larger than the ring could never be met.
        return !playing_ || finished_ || bufferedFrames() >= std::size_t(frames) || size_ == ring_.size();
    });
}

void VideoSoundMixer::add(const std::shared_ptr<VideoSound>& sound) {
    std::lock_guard lock(mutex_);
    // A track listed twice would be drained twice per block and run ahead.
    if (std::find(sounds_.begin(), sounds_.end(), sound) == sounds_.end()) sounds_.push_back(sound);
}

// render() holds the same lock while mixing, so once this returns the mixer no longer uses the
// track.
void VideoSoundMixer::remove(const VideoSound* sound) {
    std::lock_guard lock(mutex_);
    std::erase_if(sounds_, [&](const auto& s) { return s.get() == sound; });
}

void VideoSoundMixer::render(std::int16_t* out, int frames, int channels, float listener) {
    // Tracks only add to the block, so it must start silent. One with another channel count is
    // passed over and its position stands still.
    std::fill(out, out + std::size_t(frames) * std::size_t(channels), std::int16_t(0));
    std::lock_guard lock(mutex_);
    for (const auto& s : sounds_)
        if (s->channels() == channels) s->mixInto(out, frames, listener);
}

void VideoSoundMixer::awaitBuffered(int frames, std::chrono::nanoseconds wait) {
    std::vector<std::shared_ptr<VideoSound>> sounds;
    {
        std::lock_guard lock(mutex_);
        // Waiting on a copy leaves the list's lock free for add(), remove() and render(), and
        // keeps the tracks alive meanwhile. The limit applies to each track in turn.
        sounds = sounds_;
    }
    for (const auto& s : sounds) s->awaitBuffered(frames, wait);
}

bool VideoSoundMixer::empty() const {
    std::lock_guard lock(mutex_);
    return sounds_.empty();
}

} // namespace lt
