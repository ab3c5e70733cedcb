#include "engine/ui/UiTweens.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

#include <algorithm>

namespace lt {

// The getters and setters capture raw pointers: the tween's target is the same component, and the
// manager never calls them once that component is destroyed.

Tween tweenAnchorPos(TweenManager& tweens, RectTransform& rt, Vec2 to, float seconds) {
    RectTransform* p = &rt;
    return tweens.to<Vec2>([p] { return p->anchoredPosition; }, [p](const Vec2& v) { p->anchoredPosition = v; },
                           to, seconds, TweenTarget(p));
}

Tween tweenColor(TweenManager& tweens, Graphic& g, Color to, float seconds) {
    Graphic* p = &g;
    return tweens.to<Color>([p] { return p->color; }, [p](const Color& c) { p->color = c; }, to, seconds,
                            TweenTarget(p));
}

Tween tweenAlpha(TweenManager& tweens, Graphic& g, float to, float seconds) {
    Graphic* p = &g;
    return tweens.to<float>([p] { return p->color.a; }, [p](const float& a) { p->color.a = a; }, to, seconds,
                            TweenTarget(p));
}

Tween tweenScale(TweenManager& tweens, Component& c, Vec3 to, float seconds) {
    Component* p = &c;
    return tweens.to<Vec3>([p] { return p->transform().localScale(); },
                           [p](const Vec3& s) { p->transform().setLocalScale(s); }, to, seconds, TweenTarget(p));
}

Tween tweenFillAmount(TweenManager& tweens, UiImage& img, float to, float seconds) {
    UiImage* p = &img;
    // Eases that overshoot (OutBack, elastic) would leave the fill outside its range.
    return tweens.to<float>([p] { return p->fillAmount; },
                            [p](const float& f) { p->fillAmount = std::clamp(f, 0.f, 1.f); },
                            std::clamp(to, 0.f, 1.f), seconds, TweenTarget(p));
}

} // namespace lt
