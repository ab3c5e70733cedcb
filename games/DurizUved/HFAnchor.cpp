#include "games/DurizUved/HFAnchor.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

void HFAnchor::describe(lt::TypeBuilder<HFAnchor>& t) {
    t.field("Radius", &HFAnchor::Radius).field("Speed", &HFAnchor::Speed).field("Phase", &HFAnchor::Phase);
}

void HFAnchor::start() {
    if (auto* rt = object().getComponent<lt::RectTransform>()) _centre = rt->anchoredPosition;
    _angle = Phase;
}

void HFAnchor::update() {
    auto* rt = object().getComponent<lt::RectTransform>();
    if (!rt) return;
    _angle = std::fmod(_angle + Speed * engine().time().deltaTime, 6.2831853f);
    rt->anchoredPosition = _centre + lt::Vec2(std::cos(_angle) * Radius.x, std::sin(_angle) * Radius.y);
}
