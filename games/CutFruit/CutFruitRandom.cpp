#include "games/CutFruit/CutFruitRandom.h"

#include "engine/core/Transform.h"
#include "games/common/GameRandom.h"

#include <cmath>
#include <numbers>

namespace CutFruit {

lt::Vec3 RandomUnitVector() {
    // Archimedes: a uniform height and a uniform angle give a uniform point on the sphere.
    const float z = GameRandom::Range(-1.f, 1.f);
    const float a = GameRandom::Range(0.f, 2.f * std::numbers::pi_v<float>);
    const float r = std::sqrt(std::max(0.f, 1.f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

lt::Quat RandomRotation() { return lt::Transform::eulerToQuat({0, 0, GameRandom::Range(0.f, 360.f)}); }

} // namespace CutFruit
