/*
 * Keeps each toggle's state, its graphic and its group in step. Clicks and setters all end in
 * Toggle::set(), which asks the group whether the change may stand. The group in turn calls
 * set(false) on the other toggles that are on. It holds plain pointers, so toggles register when
 * enabled and leave when disabled or destroyed.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

#include <algorithm>

namespace lt {

void Toggle::describe(TypeBuilder<Toggle>& t) {
    // Goes through the silent setter, so reading a document does not fire onValueChanged.
    t.property("isOn", &Toggle::isOn, &Toggle::setIsOnWithoutNotify);
    t.field("toggleTransition", &Toggle::toggleTransition).field("graphic", &Toggle::graphic);
    t.property("group", &Toggle::groupField, &Toggle::setGroupField);
    t.field("onValueChanged", &Toggle::onValueChanged);
    t.method("SetIsOn", &Toggle::setIsOn);
}

void Toggle::setGroupField(Handle<ToggleGroup> g) {
    // Documents set the group before the toggle is enabled; registration happens in onEnable.
    if (isActiveAndEnabled()) setGroup(g.get());
    else group_ = g;
}

// Leaves the old group before joining the new one. A disabled toggle only stores the handle, and
// onEnable() registers it later. One that joins while on switches the others off, with events.
void Toggle::setGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group_.get()) old->remove(this);
    group_ = Handle<ToggleGroup>(g);
    if (g && isActiveAndEnabled()) {
        g->add(this);
        if (isOn_) g->notifyToggleOn(this, true);
    }
}

void Toggle::onEnable() {
    if (ToggleGroup* g = group_.get()) g->add(this);
}

void Toggle::onDisable() {
    Selectable::onDisable();
    if (ToggleGroup* g = group_.get()) g->remove(this);
}

void Toggle::onDestroy() {
    // Repeating the removal after onDisable() does no harm, as erasing an absent pointer changes
    // nothing.
    if (ToggleGroup* g = group_.get()) g->remove(this);
    Selectable::onDestroy();
}

// Snaps the graphic to the initial state without a fade.
void Toggle::start() { showGraphic(true); }

void Toggle::set(bool on, bool notify) {
    const bool was = isOn_;
    // Stored before the group is asked, so its answer includes the new state. If A is the last one
    // on and must stay, A.set(false) finds none on, goes back to true and returns below without an
    // event. If B is switched on, A finds B already on and may go off.
    isOn_ = on;
    ToggleGroup* g = group_.get();
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        // A group that must keep one toggle on refuses to switch off its last one.
        if (isOn_ || (!g->anyTogglesOn() && !g->allowSwitchOff)) {
            isOn_ = true;
            g->notifyToggleOn(this, notify);
        }
    }
    if (was == isOn_) return;
    showGraphic(toggleTransition == ToggleTransition::None);
    if (notify) onValueChanged.invoke(isOn_);
}

void Toggle::showGraphic(bool instant) {
    if (Graphic* g = graphic.get()) g->crossFadeAlpha(isOn_ ? 1.f : 0.f, instant ? 0.f : 0.1f);
}

void Toggle::onPointerClick(PointerEventData&) {
    if (isActiveAndEnabled() && isInteractable()) setIsOn(!isOn_);
}

void ToggleGroup::describe(TypeBuilder<ToggleGroup>& t) {
    t.field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
    t.method("SetAllTogglesOff", &ToggleGroup::setAllTogglesOff);
}

void ToggleGroup::add(Toggle* t) {
    if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::remove(Toggle* t) { std::erase(toggles_, t); }

bool ToggleGroup::anyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::activeToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles_)
        if (t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::notifyToggleOn(Toggle* on, bool notify) {
    // Iterates over a copy, because set() can run listeners that add or remove toggles and so
    // invalidate iterators of toggles_.
    const auto list = toggles_;
    for (Toggle* t : list)
        if (t != on && t->isOn()) t->set(false, notify);
}

void ToggleGroup::setAllTogglesOff(bool notify) {
    if (!allowSwitchOff) return;
    const auto list = toggles_;
    for (Toggle* t : list) t->set(false, notify);
}

// An empty group is left alone. The repairs go through set() with notification, so listeners hear
// of them.
void ToggleGroup::ensureValidState() {
    const auto on = activeToggles();
    if (on.empty() && !allowSwitchOff && !toggles_.empty()) toggles_.front()->setIsOn(true);
    else if (on.size() > 1) notifyToggleOn(on.front(), true);
}

} // namespace lt
