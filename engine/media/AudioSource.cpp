/*
 * Times sounds on the engine's clock and sends matching commands to the mixer, so playback state
 * holds even with no audio system. play() and playOneShot() pass a clip through prepare() for its
 * length, record a start time in a Playback and then start a voice; isPlaying() and time() work
 * from that record, not from the mixer. One paused_ flag covers the main clip and the one-shots.
 * update() has to run regularly: it retires what has ended and moves a looping clip into its next
 * cycle.
 */
#include "engine/media/AudioSource.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace lt {

AudioSystem* AudioSource::audio() const { return engine().service<AudioSystem>(); }

Nanos AudioSource::now() const { return engine().time().unscaledNow; }

// startedAt is stale while paused, so the held position is used; unPause() rebuilds startedAt from
// it.
Nanos AudioSource::elapsed(const Playback& p) const { return paused_ ? p.heldAt : now() - p.startedAt; }

// A zero length counts as silent even when looping, which also keeps time() from a modulo by zero.
bool AudioSource::sounding(const Playback& p, bool looping) const {
    return p.length > 0 && (looping || elapsed(p) < p.length);
}

Nanos AudioSource::prepare(const AudioClipPtr& c) {
    if (!c || c->unloaded) return 0;
    if (AudioSystem* a = audio()) {
        // decode() fills c->length, so it has to run before the length is read below.
        if (!a->decode(*c)) return 0;
    } else if (!warnedNoAudio_) {
        warnedNoAudio_ = true;
        logger().warning("AudioSource on \"" + object().name() + "\": no audio system installed; playing silently");
    }
    return c->length > 0 ? secondsToNanos(c->length) : 0;
}

void AudioSource::startVoice(Playback& p, bool looping) {
    p.deviceLoops = looping;
    if (AudioSystem* a = audio()) {
        p.voice = a->start(*p.clip, looping, volume_ * p.scale);
        // A one-shot begun while paused is held at position 0 and sounds only after unPause().
        if (paused_) a->pause(p.voice);
    }
}

void AudioSource::endPlayback(Playback& p) {
    if (AudioSystem* a = audio()) a->stop(p.voice);
}

void AudioSource::setVolume(float v) {
    // NaN and infinity become full volume; clamp alone would let NaN through.
    volume_ = std::clamp(std::isfinite(v) ? v : 1.f, 0.f, 1.f);
    AudioSystem* a = audio();
    if (!a) return;
    if (main_) a->setGain(main_->voice, volume_);
    for (auto& p : oneShots_) a->setGain(p.voice, volume_ * p.scale);
}

void AudioSource::play() {
    // Clearing the shared pause also resumes any one-shots that were held.
    unPause();
    if (main_) endPlayback(*main_);
    main_.reset();
    const Nanos length = prepare(clip);
    if (length == 0) return;
    main_ = Playback{}; // not emplace(): clang 14 caches the nested type as not default-constructible
    main_->clip = clip;
    main_->length = length;
    main_->startedAt = now();
    startVoice(*main_, loop);
}

void AudioSource::pause() {
    if (paused_) return;
    AudioSystem* a = audio();
    auto hold = [&](Playback& p) {
        // elapsed() must still read the clock here, so paused_ is set only after every hold.
        p.heldAt = elapsed(p);
        if (a) a->pause(p.voice);
    };
    if (main_) hold(*main_);
    for (auto& p : oneShots_) hold(p);
    paused_ = true;
}

void AudioSource::unPause() {
    if (!paused_) return;
    paused_ = false;
    AudioSystem* a = audio();
    auto release = [&](Playback& p) {
        // Shifts the start so that the pause does not count: held at 2 s and released at clock 10
        // s gives a start of 8 s, and elapsed() continues from 2 s.
        p.startedAt = now() - p.heldAt;
        if (a) a->resume(p.voice);
    };
    if (main_) release(*main_);
    for (auto& p : oneShots_) release(p);
}

void AudioSource::stop() {
    if (main_) endPlayback(*main_);
    for (auto& p : oneShots_) endPlayback(p);
    main_.reset();
    oneShots_.clear();
    paused_ = false;
}

void AudioSource::playOneShot(AudioClipPtr c, float volumeScale) {
    const Nanos length = prepare(c);
    if (length == 0) return;
    Playback p;
    p.clip = std::move(c);
    p.length = length;
    p.startedAt = now();
    p.scale = std::clamp(std::isfinite(volumeScale) ? volumeScale : 1.f, 0.f, 1.f);
    startVoice(p, false);
    oneShots_.push_back(std::move(p));
}

bool AudioSource::isPlaying() const { return main_ && !paused_ && sounding(*main_, loop); }

float AudioSource::time() const {
    if (!main_ || !sounding(*main_, loop)) return 0;
    const Nanos e = elapsed(*main_);
    // startedAt moves on only in update(), so a looping position may briefly pass the length; 7 s
    // into a 3 s clip reads as 1 s.
    return float(nanosToSeconds(loop ? e % main_->length : e));
}

std::size_t AudioSource::oneShotCount() const {
    // Ended one-shots stay in the list until an update() removes them, so its size could count too
    // many.
    return std::size_t(std::count_if(oneShots_.begin(), oneShots_.end(),
                                     [&](const Playback& p) { return sounding(p, false); }));
}

float AudioSource::mixedGain() const {
    AudioSystem* a = audio();
    return (a && main_) ? a->mixedGain(main_->voice) : -1.f;
}

void AudioSource::update() {
    if (main_ && !paused_) {
        Playback& m = *main_;
        const Nanos e = elapsed(m);
        // With loop switched off midway, the clip ends at the close of the current cycle, and
        // endPlayback() halts a voice the device would go on repeating.
        if (!loop && e >= m.length) {
            endPlayback(m);
            main_.reset();
        } else if (loop && e >= m.length) {
            // Next cycle: keep the position in [0, length) and make sure the device loops too (it may
            // have been started for a single pass before `loop` was switched on).
            m.startedAt += (e / m.length) * m.length;
            AudioSystem* a = audio();
            if (a && (!m.deviceLoops || !a->alive(m.voice))) {
                a->stop(m.voice);
                startVoice(m, true);
            }
        }
    }
    if (!paused_) {
        std::erase_if(oneShots_, [&](Playback& p) {
            if (sounding(p, false)) return false;
            endPlayback(p);
            return true;
        });
    }
    // Also met when play() could not start anything, so a temporary object with an unplayable clip
    // goes at its first update.
    if (destroyWhenDone && !main_ && oneShots_.empty()) engine().destroy(&object());
}

void AudioSource::onEnable() {
    if (playOnAwake && clip) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() { stop(); }

AudioSource* AudioSource::playClipAtPoint(Engine& engine, AudioClipPtr c, Vec3 position, float volume) {
    if (!c) return nullptr;
    SceneObject* o = engine.createObject("One shot audio");
    o->transform().setPosition(position);
    auto* s = o->addComponent<AudioSource>();
    s->playOnAwake = false;
    s->destroyWhenDone = true;
    s->clip = std::move(c);
    s->setVolume(volume);
    s->play();
    return s;
}

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .property("volume", &AudioSource::volume, &AudioSource::setVolume);
    t.method("Play", &AudioSource::play)
        .method("Pause", &AudioSource::pause)
        .method("UnPause", &AudioSource::unPause)
        .method("Stop", &AudioSource::stop);
}

} // namespace lt
