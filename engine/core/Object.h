#pragma once
// Base of everything in a scene that handles can point at: a liveness block.
#include "engine/core/Handle.h"

#include <memory>
#include <string>

namespace lt {

class Object {
public:
    Object() : life_(std::make_shared<Liveness>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life_->alive = false; }

    /// False from the moment the engine destroyed this object (the end of the frame it was asked to).
    bool alive() const { return life_->alive; }

    const std::shared_ptr<Liveness>& liveness() const { return life_; }

protected:
    void markDestroyed() { life_->alive = false; }

private:
    std::shared_ptr<Liveness> life_;
};

template <class T>
Handle<T>::Handle(T* target) : ptr_(target) {
    if (target) life_ = static_cast<const Object*>(target)->liveness();
}

/// True when `h` points at a live object: the "exists" test of guarded calls.
template <class T>
bool isAlive(const Handle<T>& h) {
    return h.get() != nullptr;
}

} // namespace lt
