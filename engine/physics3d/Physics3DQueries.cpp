// Ray queries of Physics3DWorld.
#include "engine/core/SceneObject.h"
#include "engine/physics3d/Physics3DWorldImpl.h"

#include <algorithm>
#include <cmath>

namespace lt {

namespace {

// Rays without an end are cast this far first, then again just past the farthest hit, so that the
// distances keep full precision.
constexpr float kFarDistance = 1e5f;

// One accepted hit. The fraction runs from 0 at the start of the cast to 1 at its end, the normal
// is in world space, and several entries may name the same collider.
struct Found {
    Collider* collider;
    const btCollisionObject* object;
    float fraction;
    btVector3 normal;
};

class RayCollector final : public btCollisionWorld::RayResultCallback {
public:
    RayCollector(const Physics3DWorld::Impl& impl, std::uint32_t mask, bool all) : impl_(impl), mask_(mask), all_(all) {}

    // Replaces Bullet's group and mask test. The layer and trigger rules need the collider, which
    // is known only once a child shape is hit, so addSingleResult() applies them.
    bool needsCollision(btBroadphaseProxy* proxy) const override { return proxy->m_clientObject != nullptr; }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a convex child of a compound, Bullet passes the child's index in m_triangleIndex.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = Physics3DWorld::Impl::colliderAt(r.m_collisionObject, child);
        // Returning the fraction unchanged leaves the ray uncut, so a rejected collider does not
        // hide what lies behind it.
        if (!c || !impl_.accepts(*c, mask_)) return m_closestHitFraction;
        const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        found.push_back({c, r.m_collisionObject, r.m_hitFraction, n});
        // Shortening the ray here makes Bullet skip anything farther. A nearer hit can still
        // arrive later, so found may hold several entries even in this mode.
        if (!all_) {
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
        }
        return m_closestHitFraction;
    }

    std::vector<Found> found;

private:
    const Physics3DWorld::Impl& impl_;
    std::uint32_t mask_;
    bool all_;
};

std::vector<RaycastHit> castOnce(Physics3DWorld::Impl& impl, Vec3 origin, Vec3 dir, float length, std::uint32_t mask,
                                 bool all) {
    RayCollector rays(impl, mask, all);
    const btVector3 from = toBt(origin), to = toBt(origin + dir * length);
    impl.world.rayTest(from, to, rays);
    // Bullet reports hits in no useful order. Equal fractions are settled by collider id, so the
    // result is repeatable.
    std::sort(rays.found.begin(), rays.found.end(), [](const Found& a, const Found& b) {
        if (a.fraction != b.fraction) return a.fraction < b.fraction;
        return Physics3DWorld::Impl::idOf(*a.collider) < Physics3DWorld::Impl::idOf(*b.collider);
    });
    std::vector<RaycastHit> out;
    std::vector<const Collider*> seen;
    for (const Found& f : rays.found) {
        // A collider built from several pieces can be hit more than once; after the sort, the
        // first entry is its nearest.
        if (std::find(seen.begin(), seen.end(), f.collider) != seen.end()) continue;
        seen.push_back(f.collider);
        RaycastHit h;
        h.collider = f.collider;
        h.rigidbody = Physics3DWorld::Impl::bodyOf(f.object);
        // Works because dir has length 1: fraction 0.25 of a cast of 40 is a distance of 10.
        h.distance = f.fraction * length;
        h.point = origin + dir * h.distance;
        h.normal = glm::normalize(fromBt(f.normal));
        out.push_back(h);
        if (!all) break;
    }
    return out;
}

std::vector<RaycastHit> castRay(Physics3DWorld::Impl& impl, Vec3 origin, Vec3 direction, float maxDistance,
                                std::uint32_t mask, bool all) {
    impl.sync();
    const float len = glm::length(direction);
    // A zero direction cannot be normalized, and NaN or infinite input must not reach Bullet; such
    // rays hit nothing.
    if (!std::isfinite(len) || len <= 1e-12f || std::isnan(maxDistance) || maxDistance <= 0 ||
        !std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z))
        return {};
    const Vec3 dir = direction / len;
    if (!std::isinf(maxDistance)) return castOnce(impl, origin, dir, maxDistance, mask, all);
    auto hits = castOnce(impl, origin, dir, kFarDistance, mask, all);
    if (hits.empty()) return hits;
    // A farthest hit at 12 gives a second cast of length 13; the extra unit keeps that hit inside
    // the range.
    return castOnce(impl, origin, dir, hits.back().distance + 1.f, mask, all);
}

} // namespace

std::optional<RaycastHit> Physics3DWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                  std::uint32_t layerMask) {
    auto hits = castRay(*impl_, origin, direction, maxDistance, layerMask, false);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<RaycastHit> Physics3DWorld::raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                   std::uint32_t layerMask) {
    return castRay(*impl_, origin, direction, maxDistance, layerMask, true);
}

std::optional<RaycastHit> Physics3DWorld::linecast(Vec3 start, Vec3 end, std::uint32_t layerMask) {
    const float d = glm::length(end - start);
    if (d <= 0) return std::nullopt;
    // The direction need not be normalized, as castRay() divides by its length; d ends the ray at
    // the end point.
    return raycast(start, end - start, d, layerMask);
}

} // namespace lt
