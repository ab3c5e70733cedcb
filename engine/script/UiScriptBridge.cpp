/*
 * Answers a script's questions about the live scene and applies its edits straight to the widgets.
 * Places come out in screen pixels: a rectangle is built from an element's world corners, and a
 * press lands on that rectangle's centre or, for an object without a RectTransform, on its
 * position seen through a camera. The search for a bound button or toggle also runs the rectangle
 * test, so inactive, faded or off-screen widgets are passed over. Nothing is remembered between
 * calls except the engine reference.
 */
#include "engine/script/UiScriptBridge.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/scene/SceneCamera.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace lt {

namespace {
// Climbs to the top of the hierarchy and overwrites the result at each canvas met, so the
// outermost one wins over nested ones; null when there is none.
Canvas* rootCanvasOf(SceneObject& o) {
    Canvas* root = nullptr;
    for (SceneObject* p = &o; p; p = p->parent())
        if (auto* c = p->getComponent<Canvas>()) root = c;
    return root;
}

/// The binding's constant argument as a script writes it.
bool argumentIs(const ArgValue& a, const std::string& written) {
    // Integers are compared as text: "3" matches 3, but "03" and "+3" do not.
    if (const int* i = std::get_if<int>(&a)) return std::to_string(*i) == written;
    if (const float* f = std::get_if<float>(&a)) {
        char* end = nullptr;
        const float w = std::strtof(written.c_str(), &end);
        // The whole text must parse, so "2.50" matches 2.5 and "2.5x" does not. The empty check is
        // needed because strtof reads nothing from "" and returns 0, which would match a bound 0.
        return !written.empty() && end && *end == 0 && w == *f;
    }
    if (const bool* b = std::get_if<bool>(&a)) return written == (*b ? "true" : "false");
    if (const std::string* s = std::get_if<std::string>(&a)) return *s == written;
    // An object argument may be written as its full path or its bare name; a handle that yields no
    // object matches nothing.
    if (const auto* h = std::get_if<Handle<SceneObject>>(&a)) return h->get() && (h->get()->path() == written || h->get()->name() == written);
    return false;
}

// Component, method and argument must all match within one binding; matches spread over two
// bindings do not count. A null argument accepts whatever the binding passes.
bool bindingPasses(const EventBase& event, const std::string& component, const std::string& method,
                   const std::string* argument) {
    for (const EventBinding& b : event.bindings())
        if (b.component == component && b.method == method && (!argument || argumentIs(b.argument, *argument)))
            return true;
    return false;
}

// A single enabled group at zero alpha, on the object or an ancestor, hides it. Alphas are not
// multiplied, so 0.01 still counts as visible.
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
    // The bounds start inside out, so the first corner sets both of them.
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (Vec3 c : corners) {
        Vec2 p{c.x, c.y};
        // Without a render camera the corners' world x and y are taken as screen pixels already.
        if (SceneCamera* cam = canvas->renderCamera()) {
            const Vec3 s = cam->worldToScreenPoint(c);
            p = {s.x, s.y};
        }
        // Taking the extremes gives an upright box even when the element is rotated.
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    out = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    const Screen& s = engine_.screen();
    // Only a box wholly off screen is refused, and the result is not clipped: x from -50 to 50
    // passes with its left edge at -50, while -150 to -50 fails.
    if (out.width <= 0 || out.height <= 0 || hi.x < 0 || hi.y < 0 || lo.x > float(s.width) || lo.y > float(s.height)) {
        why = o.path() + " is outside the screen";
        return false;
    }
    return true;
}

bool UiScriptBridge::pointOf(SceneObject& o, Vec2& out, std::string& why) {
    if (o.getComponent<RectTransform>()) {
        Rect r;
        if (!screenRect(o, r, why)) return false;
        out = r.center();
        return true;
    }
    if (!o.activeInHierarchy()) {
        why = o.path() + " is not active";
        return false;
    }
    // A world object: seen through the camera that draws its layer (the one drawn last wins).
    SceneCamera* camera = nullptr;
    // With equal depths the later camera in the list wins because of >=: depths 0, 1, 1 pick the
    // third.
    for (SceneCamera* c : engine_.findObjectsOfType<SceneCamera>())
        if (c->isActiveAndEnabled() && c->seesLayer(o.layer()) && (!camera || c->depth >= camera->depth)) camera = c;
    if (!camera) {
        why = "no camera draws " + o.path() + " (layer " + std::to_string(o.layer()) + ")";
        return false;
    }
    const Vec3 s = camera->worldToScreenPoint(o.transform().position());
    const Screen& screen = engine_.screen();
    // The z test comes on top of x and y because a point behind the camera can still project
    // inside the screen.
    if (s.z < 0 || s.x < 0 || s.y < 0 || s.x > float(screen.width) || s.y > float(screen.height)) {
        why = o.path() + " is outside the screen";
        return false;
    }
    out = {s.x, s.y};
    return true;
}

// Buttons are searched before toggles, so a button wins when both are bound to the method. The
// rectangle and reason are scratch values; only the success of the test matters here.
SceneObject* UiScriptBridge::findPressable(const std::string& component, const std::string& method,
                                           const std::string* argument) {
    std::string why;
    Rect r;
    for (Button* b : engine_.findObjectsOfType<Button>())
        if (b->isActiveAndEnabled() && b->isInteractable() && bindingPasses(b->onClick, component, method, argument) &&
            screenRect(b->object(), r, why))
            return &b->object();
    for (Toggle* t : engine_.findObjectsOfType<Toggle>())
        if (t->isActiveAndEnabled() && t->isInteractable() &&
            bindingPasses(t->onValueChanged, component, method, argument) && screenRect(t->object(), r, why))
            return &t->object();
    return nullptr;
}

bool UiScriptBridge::select(SceneObject& o, int index, std::string& why) {
    auto* d = o.getComponent<Dropdown>();
    if (!d) {
        why = o.path() + " has no dropdown";
        return false;
    }
    if (!d->isActiveAndEnabled() || !d->isInteractable()) {
        why = o.path() + " is not interactable";
        return false;
    }
    // Valid choices run from 0 to size - 1: three options allow 0 to 2, and an empty list refuses
    // every index.
    if (index < 0 || index >= int(d->options.size())) {
        why = o.path() + " has " + std::to_string(d->options.size()) + " options";
        return false;
    }
    d->hide();
    d->setValue(index);
    return true;
}

bool UiScriptBridge::setText(SceneObject& o, const std::string& text, std::string& why) {
    if (auto* f = o.getComponent<InputField>()) {
        f->setText(text);
        return true;
    }
    why = o.path() + " has no input field";
    return false;
}

// Sets the requested state rather than flipping it, so asking for on twice leaves the toggle on.
bool UiScriptBridge::setToggle(SceneObject& o, bool on, std::string& why) {
    if (auto* t = o.getComponent<Toggle>()) {
        t->setIsOn(on);
        return true;
    }
    why = o.path() + " has no toggle";
    return false;
}

bool UiScriptBridge::texts(SceneObject& o, std::vector<std::string>& out) {
    out.clear();
    // The object's own label settles the answer, even when its text is empty; labels below it are
    // not looked at then.
    if (auto* t = o.getComponent<Text>()) {
        out.push_back(t->text);
        return true;
    }
    if (auto* f = o.getComponent<InputField>()) {
        out.push_back(f->text());
        return true;
    }
    std::vector<Text*> labels;
    o.getComponentsInChildren<Text>(labels, false);
    for (Text* t : labels) out.push_back(t->text);
    // Counts labels, not characters: one label with empty text still gives true.
    return !out.empty();
}

} // namespace lt
