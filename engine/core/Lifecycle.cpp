/*
 * Drives component hooks and keeps the engine's per-frame pass lists in step with them. Activation
 * runs awake once, registers the component, then calls onEnable; deactivation undoes the
 * registration before onDisable. Hooks may re-enter this code or destroy the component, so state
 * flags change before each hook runs.
 */
#include "engine/core/Lifecycle.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace lt {

namespace {
constexpr unsigned kBits[3] = {detail::kUpdateBit, detail::kLateUpdateBit, detail::kFixedUpdateBit};
}

void Lifecycle::activate(Component& c) {
    Engine& e = c.engine();
    Handle<Component> self(&c);
    if (!c.awoken_) {
        c.awoken_ = true;
        c.awake();
        // awake() may have destroyed the component; the handle is tested first so that a dead one
        // is not read.
        if (!self || c.destroyQueued_) return;
    }
    if (c.enabled_ && c.object_->activeInHierarchy() && !c.enabledState_) {
        c.enabledState_ = true;
        for (int k = 0; k < 3; ++k)
            if (c.callbacks_ & kBits[k]) {
                // The slot is the index about to be filled, letting deactivate() find the entry
                // without a search.
                c.slots_[k] = int(e.passes_[k].size());
                e.passes_[k].push_back(&c);
            }
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            e.pendingStart_.push_back(self);
        }
        c.onEnable();
    }
}

void Lifecycle::deactivate(Component& c, bool hierarchy) {
    Engine& e = c.engine();
    if (c.enabledState_) {
        c.enabledState_ = false;
        for (int k = 0; k < 3; ++k)
            if (c.slots_[k] >= 0) {
                // Clearing instead of erasing keeps the other components' slot numbers valid; the
                // hole is only counted.
                e.passes_[k][std::size_t(c.slots_[k])] = nullptr;
                ++e.holes_[k];
                c.slots_[k] = -1;
            }
        c.onDisable();
    }
    if (hierarchy) e.scheduler().stopRoutines(&c);
}

namespace {
void disableTree(SceneObject& o) {
    for (std::size_t i = 0; i < o.componentCount(); ++i) Lifecycle::deactivate(*o.componentAt(i), true);
    for (SceneObject* ch : o.childrenSnapshot()) disableTree(*ch);
}
void destroyHooks(SceneObject& o) {
    for (std::size_t i = 0; i < o.componentCount(); ++i) {
        Component* c = o.componentAt(i);
        if (c->alive()) Lifecycle::tearDown(*c);
    }
    for (SceneObject* ch : o.childrenSnapshot()) destroyHooks(*ch);
}
} // namespace

// Two passes, so onDisable runs across the whole subtree before the first onDestroy.
void Lifecycle::tearDown(SceneObject& o) {
    disableTree(o);
    destroyHooks(o);
}

void Lifecycle::tearDown(Component& c) {
    Handle<Component> self(&c);
    deactivate(c, true);
    if (!self) return;
    c.engine().scheduler().stopRoutines(&c);
    // A component that never woke gets no onDestroy.
    const bool wasAwake = c.awoken_;
    c.destroyQueued_ = true;
    if (wasAwake) c.onDestroy();
    c.markDestroyed();
}

} // namespace lt
