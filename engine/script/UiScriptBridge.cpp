#include "engine/script/UiScriptBridge.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/scene/SceneCamera.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace lt {

namespace {
Canvas* rootCanvasOf(SceneObject& o) {
    Canvas* root = nullptr;
    for (SceneObject* p = &o; p; p = p->parent())
        if (auto* c = p->getComponent<Canvas>()) root = c;
    return root;
}

bool hiddenByGroup(SceneObject& o) {
    for (SceneObject* p = &o; p; p = p->parent())
        if (auto* g = p->getComponent<CanvasGroup>(); g && g->isActiveAndEnabled() && g->alpha <= 0.f) return true;
    return false;
}
} // namespace

bool UiScriptBridge::screenRect(SceneObject& o, Rect& out, std::string& why) {
    if (!o.activeInHierarchy()) {
        why = o.path() + " is not active";
        return false;
    }
    auto* rt = o.getComponent<RectTransform>();
    if (!rt) {
        why = o.path() + " has no rectangle on screen";
        return false;
    }
    if (hiddenByGroup(o)) {
        why = o.path() + " is faded out";
        return false;
    }
    Canvas* canvas = rootCanvasOf(o);
    if (!canvas) {
        why = o.path() + " is not under a canvas";
        return false;
    }
    const auto corners = rt->worldCorners();
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (Vec3 c : corners) {
        Vec2 p{c.x, c.y};
        if (SceneCamera* cam = canvas->renderCamera()) {
            const Vec3 s = cam->worldToScreenPoint(c);
            p = {s.x, s.y};
        }
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    out = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    const Screen& s = engine_.screen();
    if (out.width <= 0 || out.height <= 0 || hi.x < 0 || hi.y < 0 || lo.x > float(s.width) || lo.y > float(s.height)) {
        why = o.path() + " is outside the screen";
        return false;
    }
    return true;
}

SceneObject* UiScriptBridge::findPressable(const std::string& component, const std::string& method) {
    std::string why;
    Rect r;
    for (Button* b : engine_.findObjectsOfType<Button>())
        if (b->isActiveAndEnabled() && b->isInteractable() && b->onClick.calls(component, method) &&
            screenRect(b->object(), r, why))
            return &b->object();
    for (Toggle* t : engine_.findObjectsOfType<Toggle>())
        if (t->isActiveAndEnabled() && t->isInteractable() && t->onValueChanged.calls(component, method) &&
            screenRect(t->object(), r, why))
            return &t->object();
    return nullptr;
}

bool UiScriptBridge::setText(SceneObject& o, const std::string& text, std::string& why) {
    if (auto* f = o.getComponent<InputField>()) {
        f->setText(text);
        return true;
    }
    why = o.path() + " has no input field";
    return false;
}

bool UiScriptBridge::setToggle(SceneObject& o, bool on, std::string& why) {
    if (auto* t = o.getComponent<Toggle>()) {
        t->setIsOn(on);
        return true;
    }
    why = o.path() + " has no toggle";
    return false;
}

bool UiScriptBridge::text(SceneObject& o, std::string& out) {
    if (auto* t = o.getComponent<Text>()) {
        out = t->text;
        return true;
    }
    if (auto* f = o.getComponent<InputField>()) {
        out = f->text();
        return true;
    }
    if (auto* t = o.getComponentInChildren<Text>()) {
        out = t->text;
        return true;
    }
    return false;
}

} // namespace lt
