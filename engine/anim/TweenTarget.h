#pragma once
// What a tween acts on: an identity used to kill or pause tweens by target and, for engine objects, the
// object's liveness so that a tween of a destroyed object ends quietly instead of touching it.
#include "engine/core/Object.h"

#include <memory>

namespace lt {

struct TweenTarget {
    const void* id = nullptr;
    std::weak_ptr<Liveness> life;
    bool linked = false; ///< the tween ends when `life` does

    TweenTarget() = default;
    /// An engine object (scene object or component): its address is the id and its lifetime bounds the tween.
    TweenTarget(const Object* object) : id(object), linked(object != nullptr) {
        if (object) life = object->liveness();
    }
    TweenTarget(const Object& object) : TweenTarget(&object) {}
    /// Any other pointer: an id only.
    TweenTarget(const void* anyId) : id(anyId) {}

    /// False once a linked target has been destroyed.
    bool alive() const {
        if (!linked) return true;
        auto l = life.lock();
        return l && l->alive;
    }
};

} // namespace lt
