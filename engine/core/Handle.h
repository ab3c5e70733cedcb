#pragma once
// Handles to engine objects that know when their target has been destroyed. Every scene object and
// component owns a liveness block; a handle keeps a weak reference to it, so a handle to a destroyed
// target reads as empty instead of dangling.
#include <memory>

namespace lt {

struct Liveness {
    bool alive = true;
};

class Object;

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target); // defined in Object.h, where Object is complete
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Handle(const Handle<U>& other) : ptr_(other.ptr_), life_(other.life_) {}

    /// The target, or nullptr when none was set or it has been destroyed.
    T* get() const {
        if (!ptr_) return nullptr;
        auto l = life_.lock();
        return (l && l->alive) ? ptr_ : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { ptr_ = nullptr; life_.reset(); }
    /// The pointer last set, even when destroyed: only for identity comparisons, never dereference.
    const T* raw() const { return ptr_; }

private:
    template <class U>
    friend class Handle;
    T* ptr_ = nullptr;
    std::weak_ptr<Liveness> life_;
};

} // namespace lt
