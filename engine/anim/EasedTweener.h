#pragma once
// A tween of one value: an ease (built in or a curve over 0..1), and the relative and from modes that
// decide how the value given to the tween combines with the value found when it starts.
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Tweener.h"

#include <memory>

namespace lt {

class EasedTweener : public Tweener {
public:
    using Tweener::Tweener;

    Ease ease = kDefaultEase;
    std::shared_ptr<const AnimationCurve> easeCurve; ///< overrides `ease` when set
    bool relative = false;                           ///< the value is an offset from the value at start
    bool from = false; ///< tween from the value to the value at start (shown during the delay already)

protected:
    /// Eased progress at local time `local` of a turn.
    float progress(Nanos local) const {
        const float t = duration() == 0 ? 1.f : float(double(local) / double(duration()));
        return easeCurve ? easeCurve->evaluate(t) : evaluateEase(ease, t);
    }
    bool capturesEarly() const override { return from; }
};

} // namespace lt
