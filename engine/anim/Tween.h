#pragma once
// A handle to one running tween, made by the TweenManager. Settings chain:
//
//   tweens.moveLocal(obj, {0, 2, 0}, 0.5f).setEase(Ease::OutBack).setLoops(2, LoopType::Yoyo).onComplete(fn);
#include "engine/anim/EasedTweener.h"
#include "engine/anim/TweenControls.h"

namespace lt {

class Sequence;
class TweenManager;

class Tween : public TweenControls<Tween, EasedTweener> {
public:
    Tween() = default;

    Tween& setEase(Ease e) {
        return with([&](EasedTweener& t) {
            t.ease = e;
            t.easeCurve.reset();
        });
    }
    /// Eases by a curve over 0..1 (its value at the normalised time is the progress).
    Tween& setEase(const AnimationCurve& curve) {
        return with([&](EasedTweener& t) { t.easeCurve = std::make_shared<AnimationCurve>(curve); });
    }
    /// The value is an offset from the value at start.
    Tween& setRelative(bool on = true) {
        return with([&](EasedTweener& t) { t.relative = on; });
    }
    /// Plays from the value to the current one; the value shows at once, during a delay too.
    Tween& setFrom(bool on = true) {
        return with([&](EasedTweener& t) { t.from = on; });
    }

private:
    friend class Sequence;
    friend class TweenManager;
    explicit Tween(std::shared_ptr<EasedTweener> impl) : TweenControls(std::move(impl)) {}
};

} // namespace lt
