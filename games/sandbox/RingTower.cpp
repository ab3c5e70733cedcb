/*
 * Builds the tower in a single pass from the top down, giving each tier a ring mesh, a colour and,
 * if wanted, a collider. The gaps come from a generator local to build(), so equal settings give
 * equal towers. Fields changed after the first build have no effect.
 */
#include "games/sandbox/RingTower.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/world3d/MeshFilter.h"
#include "engine/world3d/MeshRenderer.h"
#include "games/sandbox/RingCollider.h"

#include <algorithm>
#include <cstdint>

namespace lt {

void RingTower::describe(TypeBuilder<RingTower>& t) {
    t.field("tiers", &RingTower::tiers).field("spacing", &RingTower::spacing);
    t.field("innerRadius", &RingTower::innerRadius).field("outerRadius", &RingTower::outerRadius);
    t.field("thickness", &RingTower::thickness).field("gapDegrees", &RingTower::gapDegrees);
    t.field("segments", &RingTower::segments).field("palette", &RingTower::palette);
    t.field("seed", &RingTower::seed).field("colliders", &RingTower::colliders);
}

const std::vector<SceneObject*>& RingTower::build() {
    // The flag, not the list, marks the work as done, so a tower of zero tiers is not built again
    // either.
    if (done_) return built_;
    done_ = true;
    std::uint32_t rng = std::uint32_t(seed) * 747796405u + 2891336453u;
    auto next = [&rng] {
        rng = rng * 1664525u + 1013904223u;
        return float(rng >> 8) / float(1u << 24);
    };
    const int n = std::clamp(tiers, 0, kMaxTiers);
    for (int i = 0; i < n; ++i) {
        SceneObject* tier = engine().createObject("Tier" + std::to_string(i), &object());
        tier->transform().setLocalPosition({0, -spacing * float(i), 0});
        // Judged by the clamped count; a tower of one tier is just the whole ring.
        const bool whole = i == n - 1;
        auto* mesh = tier->addComponent<MeshFilter>();
        mesh->shape = MeshShape::RingSegment;
        mesh->innerRadius = innerRadius;
        mesh->radius = outerRadius;
        mesh->height = thickness;
        mesh->segments = segments;
        mesh->startAngle = whole ? 0.f : next() * 360.f;
        // A gap of 70 leaves an arc of 290; the clamp keeps at least 10 degrees of ring.
        mesh->arcAngle = whole ? 360.f : 360.f - std::clamp(gapDegrees, 0.f, 350.f);
        auto* look = tier->addComponent<MeshRenderer>();
        if (!palette.empty()) look->color = palette[std::size_t(i) % palette.size()];
        // Must follow the mesh settings, which refresh() reads. Calling it here makes the collider
        // exist when build() returns, without waiting for the component's start.
        if (colliders) tier->addComponent<RingCollider>()->refresh();
        built_.push_back(tier);
    }
    return built_;
}

} // namespace lt
