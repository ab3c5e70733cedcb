/*
 * Reads the current value once through the getter when the tween starts, fixes both ends from it,
 * then writes a blend to the setter on each render. The free functions hide how rotations and
 * colours differ from plain arithmetic.
 */
#pragma once
// A tween of any value reached through a getter and a setter: numbers, vectors, colours and rotations.
#include "engine/anim/EasedTweener.h"
#include "engine/core/Math.h"

#include <functional>
#include <type_traits>

namespace lt {

namespace tweenvalue {
template <class T> T add(const T& a, const T& b) {
    if constexpr (std::is_same_v<T, Quat>)
        return a * b; // a relative rotation turns further by b
    else if constexpr (std::is_same_v<T, Color>)
        return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
    else
        return a + b;
}
// A t outside 0..1 carries plain values past the ends: 0 to 10 at 1.1 gives 11. glm::slerp takes
// the shorter way round.
template <class T> T mix(const T& a, const T& b, float t) {
    if constexpr (std::is_same_v<T, Quat>)
        return glm::slerp(a, b, t);
    else if constexpr (std::is_same_v<T, Color>)
        return lerp(a, b, t);
    else
        return a + (b - a) * t;
}
} // namespace tweenvalue

template <class T> class ValueTweener final : public EasedTweener {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    // Both ends hold the given value until startup() replaces them.
    ValueTweener(Getter get, Setter set, T value, Nanos duration)
        : EasedTweener(duration), get_(std::move(get)), set_(std::move(set)), value_(value), start_(value),
          end_(value) {}

    const T& startValue() const { return start_; }
    const T& endValue() const { return end_; }

protected:
    void startup() override {
        // With current 2 and value 5, the tween runs 2 to 5; relative makes it 2 to 7, and from as
        // well makes it 7 to 2.
        const T current = get_();
        const T other = relative ? tweenvalue::add(current, value_) : value_;
        start_ = from ? other : current;
        end_ = from ? current : other;
    }
    void render(Nanos, Nanos to, bool) override { set_(tweenvalue::mix(start_, end_, progress(to))); }

private:
    Getter get_;
    Setter set_;
    T value_;
    T start_;
    T end_;
};

} // namespace lt
