#pragma once
// A handle to a sequence of tweens, intervals and callbacks, made by TweenManager::sequence(). Tweens
// given to a sequence are driven by it from then on, not by the manager.
//
//   tweens.sequence().append(tweens.scale(label, 1.2f, 0.2f)).append(tweens.scale(label, 1.f, 0.2f));
#include "engine/anim/SequenceTweener.h"
#include "engine/anim/Tween.h"
#include "engine/anim/TweenControls.h"

namespace lt {

class TweenManager;

class Sequence : public TweenControls<Sequence, SequenceTweener> {
public:
    Sequence() = default;

    /// Places `tween` at the current end.
    Sequence& append(const Tween& tween) {
        return add(tween, [](SequenceTweener& s, auto t) { s.append(t); });
    }
    /// Starts `tween` with the item added last.
    Sequence& join(const Tween& tween) {
        return add(tween, [](SequenceTweener& s, auto t) { s.join(t); });
    }
    /// Places `tween` at `seconds` from the sequence's start.
    Sequence& insert(float seconds, const Tween& tween) {
        return add(tween, [&](SequenceTweener& s, auto t) { s.insert(secondsToNanos(seconds), t); });
    }
    Sequence& appendInterval(float seconds) {
        return with([&](SequenceTweener& s) { s.appendInterval(secondsToNanos(seconds)); });
    }
    Sequence& appendCallback(std::function<void()> fn) {
        return with([&](SequenceTweener& s) { s.appendCallback(std::move(fn)); });
    }
    Sequence& insertCallback(float seconds, std::function<void()> fn) {
        return with([&](SequenceTweener& s) { s.insertCallback(secondsToNanos(seconds), std::move(fn)); });
    }

private:
    friend class TweenManager;
    explicit Sequence(std::shared_ptr<SequenceTweener> impl) : TweenControls(std::move(impl)) {}

    template <class Fn> Sequence& add(const Tween& tween, Fn&& fn) {
        auto t = tween.lock();
        if (!t || !t->active()) return *this; // an expired handle adds nothing
        return with([&](SequenceTweener& s) { fn(s, std::shared_ptr<Tweener>(t)); });
    }
};

} // namespace lt
