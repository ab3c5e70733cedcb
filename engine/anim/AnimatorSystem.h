#pragma once
// Advances every enabled animator once per frame in the LateFrame phase, before the tweens.
#include "engine/core/Handle.h"

#include <vector>

namespace lt {

class Engine;
class Animator;

class AnimatorSystem {
public:
    /// The engine's animator system, installed on first use.
    static AnimatorSystem& of(Engine& engine);

    void add(Animator& animator);
    void remove(const Animator& animator);
    void update();
    std::size_t size() const { return animators_.size(); }

private:
    std::vector<Handle<Animator>> animators_;
};

} // namespace lt
