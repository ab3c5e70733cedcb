#pragma once
// A curve of keyframes with in and out tangents, evaluated as cubic Hermite segments. Outside its keys
// the curve clamps, loops or ping-pongs. An infinite tangent makes a segment stepped: it holds the
// value of its left key until the next key.
#include <vector>

namespace lt {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;  ///< slope arriving at this key
    float outTangent = 0; ///< slope leaving this key
};

enum class CurveWrap { Clamp, Loop, PingPong };

class AnimationCurve {
public:
    AnimationCurve() = default;
    /// Keys are sorted by time; of keys with the same time the last one stays.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve linear(float t0, float v0, float t1, float v1);
    /// A segment from (t0, v0) to (t1, v1) with flat ends.
    static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve constant(float value);

    /// Adds (or replaces at the same time) a key; returns its index.
    std::size_t addKey(Keyframe key);
    std::size_t addKey(float time, float value) { return addKey(Keyframe{time, value, 0, 0}); }
    void removeKey(std::size_t index);
    const std::vector<Keyframe>& keys() const { return keys_; }
    std::size_t size() const { return keys_.size(); }
    bool empty() const { return keys_.empty(); }

    /// Gives every key the slopes of straight lines to its neighbours (a piecewise linear curve).
    void setLinearTangents();
    /// Gives every inner key the slope between its neighbours and the end keys a flat slope (smooth).
    void setSmoothTangents();
    /// Makes every segment stepped.
    void setSteppedTangents();

    CurveWrap preWrap = CurveWrap::Clamp;  ///< before the first key
    CurveWrap postWrap = CurveWrap::Clamp; ///< after the last key

    /// The value at `time`; 0 for a curve without keys.
    float evaluate(float time) const;
    float startTime() const { return keys_.empty() ? 0 : keys_.front().time; }
    float endTime() const { return keys_.empty() ? 0 : keys_.back().time; }

private:
    float wrapTime(float time) const;
    std::vector<Keyframe> keys_;
};

} // namespace lt
