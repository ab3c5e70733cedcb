/*
 * Runs one clip as a state machine on the main thread. prepare() starts a stream whose report
 * comes back through the main-thread queue into opened() or, on an error, fail(). After that
 * update() calls present(), which takes decoded pictures from the front of the stream until it
 * meets one that is not due. The position is read from clock() while playing and from position_
 * otherwise, and play() and pause() convert between the two. streamId_ goes up when a stream is
 * started or given up, so a late report cannot act on its successor.
 */
#include "engine/media/VideoPlayer.h"

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/media/AudioSystem.h"
#include "engine/media/VideoSound.h"
#include "engine/media/VideoStream.h"

#include <algorithm>
#include <atomic>
#include <chrono>

namespace lt {

namespace {
// One count shared by the players of the process; each adds at most 1 and remembers in counted_
// whether it did.
std::atomic<int> gPreparing{0};
} // namespace

int VideoPlayer::preparingCount() { return gPreparing.load(); }

// Compares the present state with what was last counted, so repeated calls are harmless. It has to
// follow each change of stream_ or prepared_, or the count goes stale.
void VideoPlayer::countPreparing() {
    const bool preparing = isPreparing();
    if (preparing == counted_) return;
    counted_ = preparing;
    gPreparing += preparing ? 1 : -1;
}

VideoPlayer::VideoPlayer() = default;

// Joins the workers before the members they report into go away, and takes the track out of the mix.
VideoPlayer::~VideoPlayer() {
    stream_.reset();
    dropSound();
    // With stream_ gone isPreparing() is false, so a player destroyed while opening gives its
    // count back here.
    countPreparing();
}

Nanos VideoPlayer::now() const { return engine().time().unscaledNow; }

// Smoothing uses the real clock, so it is off when the audio system is pumped on the engine's
// clock; otherwise repeated runs would read different positions.
double VideoPlayer::clock() const {
    if (sound_) return sound_->position(!audio_->pumpsVideoSound());
    return nanosToSeconds(now() - startedAt_);
}

void VideoPlayer::dropSound() {
    if (sound_ && audio_) audio_->removeVideoSound(sound_.get());
    sound_.reset();
    audio_ = nullptr;
}

void VideoPlayer::setUrl(const std::string& url) {
    if (url == url_) return;
    if (stream_) release();
    url_ = url;
}

void VideoPlayer::prepare() {
    if (stream_) {
        if (prepared_) {
            // Reported as a fresh prepare would be: on a later frame, never from inside this call.
            engine().mainThread().post([self = Handle<VideoPlayer>(this), id = streamId_] {
                if (VideoPlayer* p = self.get(); p && p->streamId_ == id && p->prepared_) p->prepareCompleted.invoke();
            });
        }
        // A stream that is still opening needs nothing more: its own report will follow.
        return;
    }
    // The new id is taken before the stream exists, so its callback captures the value that
    // opened() compares.
    const std::uint64_t id = ++streamId_;
    MainThreadQueue* queue = &engine().mainThread();
    std::shared_ptr<VideoSound> sound;
    int frequency = 0, channels = 0;
    if (auto* audio = engine().service<AudioSystem>(); audio && audio->videoSoundFormat(frequency, channels)) {
        sound = std::make_shared<VideoSound>(frequency, channels);
        audio_ = audio;
    }
    sound_ = sound;
    // The callback touches only the queue and copies of its arguments; the handle is resolved
    // later, in the posted task, where a destroyed player reads as null.
    stream_ = std::make_unique<VideoStream>(
        url_, [self = Handle<VideoPlayer>(this), queue, id](const std::string& error, const VideoInfo& info) {
            queue->post([self, id, error, info] {
                if (VideoPlayer* p = self.get()) p->opened(id, error, info);
            });
        },
        4, std::move(sound));
    countPreparing();
}

void VideoPlayer::opened(std::uint64_t id, const std::string& error, const VideoInfo& info) {
    if (id != streamId_ || !stream_) return; // a report of a stream released since
    if (!error.empty()) {
        fail(error);
        return;
    }
    info_ = info;
    prepared_ = true;
    countPreparing();
    // The sound was made before anyone knew whether the clip has a track. Without one it is
    // dropped, and clock() falls back to the engine's clock.
    if (sound_ && info.hasSound) {
        sound_->setGain(volume);
        audio_->addVideoSound(sound_);
    } else {
        dropSound();
    }
    prepared_ = true;
    ended_ = false;
    position_ = 0;
    frame_ = -1;
    // fail() leaves the texture in place, so a later successful prepare fills the same object and
    // its holders stay current.
    if (!texture_) {
        texture_ = std::make_shared<Texture>();
        texture_->name = "video";
    }
    // Lets present(0) take the first picture even when its time is later than 0.
    showPending_ = true;
    present(0);
    if (playWhenPrepared_) {
        playWhenPrepared_ = false;
        playing_ = true;
        // Taken after present(0), so time spent waiting for the first picture does not count as
        // played.
        startedAt_ = now();
        if (sound_) sound_->setPlaying(true);
    }
    prepareCompleted.invoke();
}

void VideoPlayer::fail(const std::string& message) {
    logger().warning("VideoPlayer on \"" + object().name() + "\": " + message);
    ++streamId_;
    stream_.reset();
    dropSound();
    prepared_ = playing_ = playWhenPrepared_ = ended_ = showPending_ = false;
    countPreparing();
    errorReceived.invoke(message);
}

void VideoPlayer::play() {
    if (!prepared_) {
        playWhenPrepared_ = true;
        prepare();
        return;
    }
    if (playing_) return;
    // Must come before startedAt_ is worked out, because it sets position_ back to 0.
    if (ended_) restart();
    playing_ = true;
    // Resuming at position 2.5 s when the clock reads 10 s gives a start of 7.5 s, so clock() goes
    // on from 2.5.
    startedAt_ = now() - secondsToNanos(position_);
    if (sound_) {
        sound_->setGain(volume);
        sound_->setPlaying(true);
    }
}

void VideoPlayer::pause() {
    playWhenPrepared_ = false;
    if (!playing_) return;
    // Read while playing_ is still true; afterwards time() would only return the old position_.
    position_ = time();
    playing_ = false;
    if (sound_) sound_->setPlaying(false);
}

void VideoPlayer::stop() {
    playWhenPrepared_ = false;
    playing_ = false;
    if (sound_) sound_->setPlaying(false);
    if (prepared_) restart();
}

// Needs a stream, which prepared_ guarantees. The sound is left not playing, so a caller that goes
// on playing must start it again.
void VideoPlayer::restart() {
    stream_->rewind();
    if (sound_) sound_->reset();
    position_ = 0;
    frame_ = -1;
    ended_ = false;
    showPending_ = true;
}

void VideoPlayer::release() {
    ++streamId_;
    stream_.reset();
    dropSound();
    prepared_ = playing_ = playWhenPrepared_ = ended_ = showPending_ = false;
    countPreparing();
    info_ = {};
    position_ = 0;
    frame_ = -1;
    if (texture_) {
        texture_->unload(); // renderers drop their copy; holders read an empty picture
        texture_.reset();
    }
}

double VideoPlayer::time() const {
    if (!playing_) return position_;
    const double t = clock();
    // The clock can pass the end before update() handles it, so a known length caps the result.
    return info_.length > 0 ? std::min(t, info_.length) : t;
}

void VideoPlayer::update() {
    if (!prepared_) return;
    // Pumped before clock() is read, so the position includes the samples taken in this frame.
    if (sound_ && audio_->pumpsVideoSound()) audio_->pumpVideoSound(now());
    if (playing_) present(clock());
    else if (showPending_) present(position_);
}

void VideoPlayer::present(double t) {
    const auto wait = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::duration<double>(std::max(0.f, maxFrameWait)));
    // Goes through all the pictures due, so after a delay the latest one stays. From a fresh start
    // with t at 0.10 and pictures at 0, 0.04, 0.08 and 0.12, three are taken, frame_ becomes 2 and
    // the fourth waits in front.
    while (stream_) {
        VideoFrame* f = stream_->front(wait);
        if (!f) return; // the decoder is behind: keep the last picture
        if (f->kind == VideoFrame::Kind::Error) {
            fail(f->error);
            return;
        }
        if (f->kind == VideoFrame::Kind::End) {
            const double end = f->time;
            if (info_.length <= 0) info_.length = end;
            // The end marker is not popped, so later updates meet it again until the position
            // reaches it.
            if (t < end || !playing_) return;
            if (looping) {
                // The next pass starts exactly where this one ended, so loops do not drift.
                startedAt_ += secondsToNanos(end);
                // With an end at 10 s and t at 10.03, the new pass goes on at 0.03.
                t -= end;
                restart();
                if (sound_) {
                    // The sound goes on from the same point past the start.
                    sound_->reset(t);
                    sound_->setPlaying(true);
                }
                loopPointReached.invoke();
                if (!playing_) return; // a listener stopped, paused or released it
                continue;
            }
            // State is settled before the event, so a listener may call play() at once; ended_
            // makes that call start over.
            playing_ = false;
            if (sound_) sound_->setPlaying(false);
            ended_ = true;
            position_ = end;
            loopPointReached.invoke();
            return;
        }
        if (f->time > t && !showPending_) return;
        texture_->setImage(std::move(f->image));
        ++frame_;
        showPending_ = false;
        stream_->pop();
    }
}

void VideoPlayer::onEnable() {
    if (playOnAwake) play();
}

void VideoPlayer::onDisable() { stop(); }

void VideoPlayer::onDestroy() { release(); }

void VideoPlayer::describe(TypeBuilder<VideoPlayer>& t) {
    // The address goes through its setter, so changing it by this route also releases the old
    // clip.
    t.property("url", &VideoPlayer::url, &VideoPlayer::setUrl)
        .field("looping", &VideoPlayer::looping)
        .field("playOnAwake", &VideoPlayer::playOnAwake)
        .field("volume", &VideoPlayer::volume)
        .field("prepareCompleted", &VideoPlayer::prepareCompleted)
        .field("errorReceived", &VideoPlayer::errorReceived)
        .field("loopPointReached", &VideoPlayer::loopPointReached);
    t.method("Prepare", &VideoPlayer::prepare)
        .method("Play", &VideoPlayer::play)
        .method("Pause", &VideoPlayer::pause)
        .method("Stop", &VideoPlayer::stop)
        .method("Release", &VideoPlayer::release);
}

} // namespace lt
