/*
 * Holds handles to the enabled animators and advances them from one LateFrame callback. Animators
 * add and remove themselves as they are enabled and disabled.
 */
#include "engine/anim/AnimatorSystem.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"

#include <algorithm>

namespace lt {

namespace {
constexpr int kAnimatorPhasePriority = 50; // before tweens (100): code-driven tweens win
} // namespace

AnimatorSystem& AnimatorSystem::of(Engine& engine) {
    if (auto* s = engine.service<AnimatorSystem>()) return *s;
    auto& s = engine.ownService(std::make_shared<AnimatorSystem>());
    // Registered only when the service is created, so animators are not advanced twice a frame.
    engine.onPhase(Phase::LateFrame, kAnimatorPhasePriority, [&s](Engine&) { s.update(); });
    return s;
}

void AnimatorSystem::add(Animator& animator) {
    for (auto& h : animators_)
        if (h.get() == &animator) return;
    animators_.emplace_back(&animator);
}

void AnimatorSystem::remove(const Animator& animator) {
    std::erase_if(animators_, [&](const Handle<Animator>& h) { return h.raw() == &animator; });
}

void AnimatorSystem::update() {
    std::erase_if(animators_, [](const Handle<Animator>& h) { return !h; });
    // Clip events may enable, disable or destroy animators: walk a copy.
    const auto snapshot = animators_;
    // An animator earlier in the walk may have destroyed or disabled this one. Those added during
    // the walk wait for the next update.
    for (const auto& h : snapshot)
        if (Animator* a = h.get(); a && a->isActiveAndEnabled()) a->advanceAnimation();
}

} // namespace lt
