/*
 * Stores keyframes in time order and evaluates the curve between them. Keys enter through
 * addKey(), which keeps times distinct, and the slope and blend divisions rely on that. The
 * tangent setters work on the keys present at the call, so they must run again after keys change.
 * evaluate() first wraps the time into the key range, then blends the two keys around it.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace lt {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    for (const auto& k : keys)
        addKey(k);
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
    AnimationCurve c({{t0, v0}, {t1, v1}});
    c.setLinearTangents();
    return c;
}

AnimationCurve AnimationCurve::easeInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::constant(float value) {
    return AnimationCurve({{0, value, 0, 0}});
}

// A key with an equal time is replaced whole, tangents included. Inserting shifts later keys, so
// indices returned earlier may go stale.
std::size_t AnimationCurve::addKey(Keyframe key) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == key.time) {
        *it = key;
    } else {
        it = keys_.insert(it, key);
    }
    return std::size_t(it - keys_.begin());
}

void AnimationCurve::removeKey(std::size_t index) {
    assert(index < keys_.size() && "lt::AnimationCurve::removeKey(): index out of range");
    keys_.erase(keys_.begin() + std::ptrdiff_t(index));
}

void AnimationCurve::setLinearTangents() {
    for (std::size_t i = 0; i + 1 < keys_.size(); ++i) {
        Keyframe& a = keys_[i];
        Keyframe& b = keys_[i + 1];
        const float slope = (b.value - a.value) / (b.time - a.time);
        a.outTangent = slope;
        b.inTangent = slope;
    }
    // The outer tangents have no segment of their own and copy the neighbouring slope; a lone key
    // gets 0.
    if (!keys_.empty()) {
        keys_.front().inTangent = keys_.size() > 1 ? keys_.front().outTangent : 0;
        keys_.back().outTangent = keys_.size() > 1 ? keys_.back().inTangent : 0;
    }
}

void AnimationCurve::setSmoothTangents() {
    const std::size_t n = keys_.size();
    for (std::size_t i = 0; i < n; ++i) {
        float slope = 0;
        // With keys (0, 0), (1, 3) and (2, 4) the middle slope is (4 - 0) / (2 - 0) = 2.
        if (i > 0 && i + 1 < n)
            slope = (keys_[i + 1].value - keys_[i - 1].value) / (keys_[i + 1].time - keys_[i - 1].time);
        keys_[i].inTangent = keys_[i].outTangent = slope;
    }
}

void AnimationCurve::setSteppedTangents() {
    for (auto& k : keys_)
        k.inTangent = k.outTangent = std::numeric_limits<float>::infinity();
}

// With keys from 0 to 2, Loop takes -0.5 to 1.5. PingPong takes 3 to 1: the remainder 3 of a 4
// long round trip lies on the way back, so 4 - 3.
float AnimationCurve::wrapTime(float time) const {
    const float t0 = startTime(), t1 = endTime();
    const float len = t1 - t0;
    const bool before = time < t0;
    if (!before && time <= t1) return time;
    const CurveWrap mode = before ? preWrap : postWrap;
    // A range without length also ends here, which keeps fmod() from dividing by 0.
    if (mode == CurveWrap::Clamp || len <= 0) return before ? t0 : t1;
    const float u = time - t0;
    if (mode == CurveWrap::Loop) {
        float r = std::fmod(u, len);
        if (r < 0) r += len;
        // A loop that lands exactly on its end shows the end, not the start of the next turn.
        if (r == 0 && !before) return t1;
        return t0 + r;
    }
    float r = std::fmod(std::fabs(u), 2 * len);
    return t0 + (r <= len ? r : 2 * len - r);
}

float AnimationCurve::evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (keys_.size() == 1 || std::isnan(time)) return keys_.front().value;
    const float t = wrapTime(time);
    auto it = std::upper_bound(keys_.begin(), keys_.end(), t,
                               [](float v, const Keyframe& k) { return v < k.time; });
    if (it == keys_.begin()) return keys_.front().value;
    // Reached at the last key's time, so a stepped curve still shows its final value.
    if (it == keys_.end()) return keys_.back().value;
    const Keyframe& a = *(it - 1);
    const Keyframe& b = *it;
    // Has to come before the blend, where an infinite tangent would spoil the sum.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    const float dt = b.time - a.time;
    const float s = (t - a.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes over time while s runs from 0 to 1, hence the factor dt. From (0, 0) to
    // (2, 4) with slopes of 2, t = 1 gives 0.5 + 2 - 0.5 = 2.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

} // namespace lt
