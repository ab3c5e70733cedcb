#pragma once
// The settings and controls shared by tween and sequence handles. A handle shares the tween with the
// manager, so it can still be asked whether the tween completed after the manager let go of it; settings
// and controls on a tween that is over do nothing.
#include "engine/anim/Tweener.h"

#include <functional>
#include <memory>

namespace lt {

template <class Self, class Impl> class TweenControls {
public:
    /// True while the tween neither completed nor was killed (or its target destroyed).
    bool isActive() const {
        auto t = impl_;
        return t && t->active() && t->target.alive();
    }
    bool isPlaying() const {
        auto t = impl_;
        return isActive() && !t->paused;
    }
    bool isComplete() const {
        auto t = impl_;
        return t && t->completed();
    }
    /// Seconds of the timeline played, delay included.
    float elapsed() const {
        auto t = impl_;
        return t ? float(nanosToSeconds(t->position())) : 0.f;
    }
    /// Seconds of one turn.
    float duration() const {
        auto t = impl_;
        return t ? float(nanosToSeconds(t->duration())) : 0.f;
    }
    int completedLoops() const {
        auto t = impl_;
        return t ? t->completedLoops() : 0;
    }

    /// Waits `seconds` before the first turn (once, not before every loop).
    Self& setDelay(float seconds) {
        return with([&](Impl& t) { t.delay = secondsToNanos(seconds); });
    }
    /// Plays `loops` turns (-1: endless).
    Self& setLoops(int loops, LoopType type = LoopType::Restart) {
        return with([&](Impl& t) {
            t.loops = loops;
            t.loopType = type;
        });
    }
    /// Runs on unscaled (real) time instead of scaled game time.
    Self& setUnscaled(bool on = true) {
        return with([&](Impl& t) { t.unscaled = on; });
    }
    /// Sets the id that kill/pause by target match; keeps the current link to an object's lifetime.
    Self& setId(const void* id) {
        return with([&](Impl& t) { t.target.id = id; });
    }
    /// Ends the tween quietly when `object` is destroyed (and makes it the id).
    Self& setLink(const Object& object) {
        return with([&](Impl& t) { t.target = TweenTarget(object); });
    }

    Self& onStart(std::function<void()> fn) {
        return with([&](Impl& t) { t.onStart = std::move(fn); });
    }
    Self& onUpdate(std::function<void()> fn) {
        return with([&](Impl& t) { t.onUpdate = std::move(fn); });
    }
    /// After every turn, the last one included.
    Self& onStepComplete(std::function<void()> fn) {
        return with([&](Impl& t) { t.onStepComplete = std::move(fn); });
    }
    Self& onComplete(std::function<void()> fn) {
        return with([&](Impl& t) { t.onComplete = std::move(fn); });
    }
    /// When killed by code (not when its target was destroyed).
    Self& onKill(std::function<void()> fn) {
        return with([&](Impl& t) { t.onKill = std::move(fn); });
    }

    void pause() {
        with([](Impl& t) { t.paused = true; });
    }
    void play() {
        with([](Impl& t) { t.paused = false; });
    }
    /// Stops the tween; with `complete` it first jumps to its end and runs onComplete.
    void kill(bool complete = false) {
        if (auto t = impl_) {
            if (complete) t->complete();
            t->kill();
        }
    }
    /// Jumps to the end and completes.
    void complete() {
        if (auto t = impl_) t->complete();
    }

protected:
    TweenControls() = default;
    explicit TweenControls(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}
    std::shared_ptr<Impl> lock() const { return impl_; }

    template <class Fn> Self& with(Fn&& fn) {
        if (impl_ && impl_->active()) fn(*impl_);
        return static_cast<Self&>(*this);
    }

    std::shared_ptr<Impl> impl_;
};

} // namespace lt
