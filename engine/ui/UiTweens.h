#pragma once
// Tweens of interface widgets: thin helpers over TweenManager::to whose target is the widget itself, so
// kill(&widget) stops them and a widget destroyed mid-tween ends its tween quietly.
//
//   tweenAnchorPos(tweens, *content, {-900, 0}, 0.5f).onComplete(fn);
#include "engine/anim/TweenManager.h"

namespace lt {

class Component;
class Graphic;
class RectTransform;
class UiImage;

/// The rectangle's anchoredPosition to `to`.
Tween tweenAnchorPos(TweenManager& tweens, RectTransform& rt, Vec2 to, float seconds);
/// The graphic's colour (alpha included) to `to`.
Tween tweenColor(TweenManager& tweens, Graphic& g, Color to, float seconds);
/// The alpha of the graphic's colour alone.
Tween tweenAlpha(TweenManager& tweens, Graphic& g, float to, float seconds);
/// The local scale of the component's object; the component is the target.
Tween tweenScale(TweenManager& tweens, Component& c, Vec3 to, float seconds);
inline Tween tweenScale(TweenManager& tweens, Component& c, float uniform, float seconds) {
    return tweenScale(tweens, c, Vec3(uniform), seconds);
}
/// The image's fillAmount, kept in 0..1.
Tween tweenFillAmount(TweenManager& tweens, UiImage& img, float to, float seconds);

} // namespace lt
