// Ray, line and point queries of Physics2DWorld.
#include "engine/core/SceneObject.h"
#include "engine/physics2d/Physics2DWorldImpl.h"

#include <algorithm>
#include <cmath>

namespace lt {

namespace {

// Rays without an end are cast this far and then re-measured over a short segment, so that the
// distance keeps full precision.
constexpr float kFarDistance = 1e5f;

// Decides whether a query may see a collider: triggers need queriesHitTriggers, and the bit of the
// object's layer must be set in the mask. Mask 0b100 accepts layer 2 only.
bool accepts(const Physics2DWorld& w, const Collider2D& c, std::uint32_t mask) {
    if (c.isTrigger() && !w.queriesHitTriggers) return false;
    const int layer = c.objectPtr()->layer();
    // A layer outside the table has no bit to test, and shifting by it would be undefined, so it
    // matches only a query for all layers.
    if (layer < 0 || layer >= Physics2DWorld::kLayerCount) return mask == Physics2DWorld::kAllLayers;
    return (mask >> layer) & 1u;
}

struct Hit {
    Collider2D* collider;
    const b2Fixture* fixture;
    float fraction;
    b2Vec2 point, normal;
};

// Gathers fixture hits along a ray. Box2D reports them in no useful order, so castRay sorts them
// afterwards.
class RayCollector final : public b2RayCastCallback {
public:
    RayCollector(const Physics2DWorld& w, std::uint32_t mask, bool all) : world_(w), mask_(mask), all_(all) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        Collider2D* c = colliderOf(f);
        if (!c || !accepts(world_, *c, mask_)) return -1; // skip and go on
        hits.push_back({c, f, fraction, point, normal});
        // Returning 1 keeps the full ray so that everything is reported; returning the fraction
        // clips the ray here, so later reports can only be nearer.
        return all_ ? 1.f : fraction;
    }
    std::vector<Hit> hits;

private:
    const Physics2DWorld& world_;
    std::uint32_t mask_;
    bool all_;
};

// Gathers the colliders under a point, each once even when several of its pieces contain the
// point.
class PointCollector final : public b2QueryCallback {
public:
    PointCollector(const Physics2DWorld& w, b2Vec2 p, std::uint32_t mask) : world_(w), p_(p), mask_(mask) {}
    bool ReportFixture(b2Fixture* f) override {
        Collider2D* c = colliderOf(f);
        if (c && accepts(world_, *c, mask_) && f->TestPoint(p_) &&
            std::find(found.begin(), found.end(), c) == found.end())
            found.push_back(c);
        // True keeps the query going; the box test is only a coarse filter and TestPoint decides.
        return true;
    }
    std::vector<Collider2D*> found;

private:
    const Physics2DWorld& world_;
    b2Vec2 p_;
    std::uint32_t mask_;
};

std::vector<Collider2D*> pointQuery(b2World& world, const Physics2DWorld& owner, Vec2 p, std::uint32_t mask) {
    PointCollector q(owner, toB2(p), mask);
    // Box2D queries the tree by box, so the point becomes a tiny square around itself.
    b2AABB box;
    box.lowerBound = toB2(p) - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = toB2(p) + b2Vec2(1e-4f, 1e-4f);
    world.QueryAABB(&q, box);
    // Box2D reports in tree order; registration order is the stable one.
    std::sort(q.found.begin(), q.found.end(), [](const Collider2D* a, const Collider2D* b) {
        return Physics2DWorld::Impl::idOf(*a) < Physics2DWorld::Impl::idOf(*b);
    });
    return q.found;
}

// Re-measures a hit found on a very long ray over a segment just past it.
float refine(const b2Fixture& f, b2Vec2 origin, b2Vec2 dir, float distance, b2Vec2& normal) {
    // With a distance of 500 the new segment is 501 long, so the hit falls just inside its end and
    // the fraction is scaled by 501 instead of by the far distance.
    b2RayCastInput in;
    in.p1 = origin;
    in.p2 = origin + (distance + 1.f) * dir;
    in.maxFraction = 1;
    float best = -1;
    // A chain has one child per segment, and each is cast separately; the smallest fraction wins.
    for (int32 i = 0; i < f.GetShape()->GetChildCount(); ++i) {
        b2RayCastOutput out;
        if (f.RayCast(&out, in, i) && (best < 0 || out.fraction < best)) {
            best = out.fraction;
            normal = out.normal;
        }
    }
    // If the shorter cast misses, the first measurement and its normal are kept.
    return best < 0 ? distance : best * (distance + 1.f);
}

} // namespace

// Shared core of the ray and line queries. It syncs the scene, casts, adds colliders around the
// origin, then sorts and keeps one hit per collider; without `all` it stops at the nearest.
std::vector<RaycastHit2D> castRay(Physics2DWorld::Impl& impl, Vec2 origin, Vec2 direction, float distance,
                                  std::uint32_t mask, bool all) {
    impl.sync();
    std::vector<RaycastHit2D> out;
    const float len = glm::length(direction);
    // The negated comparison also rejects a direction whose length is NaN. An infinite distance
    // passes.
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !(len >= 0) || std::isnan(distance) ||
        distance < 0)
        return out;
    // Without a direction or a length there is no ray to cast, so this becomes a point query at
    // the origin, with distance, fraction and normal left at their defaults.
    if (len <= 1e-12f || distance == 0) {
        for (Collider2D* c : pointQuery(impl.world, impl.owner, origin, mask)) {
            RaycastHit2D h;
            h.collider = c;
            h.point = origin;
            out.push_back(h);
            if (!all) break;
        }
        return out;
    }
    const Vec2 dir = direction / len;
    const bool endless = std::isinf(distance);
    const float castLength = endless ? kFarDistance : distance;
    RayCollector rays(impl.owner, mask, all);
    const b2Vec2 p1 = toB2(origin), p2 = toB2(origin + dir * castLength);
    impl.world.RayCast(&rays, p1, p2);

    struct Found {
        Collider2D* c;
        float distance;
        Vec2 point, normal;
    };
    std::vector<Found> found;
    for (const Hit& h : rays.hits) {
        float d = h.fraction * castLength;
        b2Vec2 n = h.normal;
        // Only far hits of endless rays lose enough precision to need a second cast.
        if (endless && d > 100.f) d = refine(*h.fixture, p1, toB2(dir), d, n);
        found.push_back({h.collider, d, origin + dir * d, fromB2(n)});
    }
    // Box2D's cast does not report a circle or polygon that contains the ray's start, so those
    // colliders are added at distance 0 with a zero normal.
    if (impl.owner.queriesStartInColliders)
        for (Collider2D* c : pointQuery(impl.world, impl.owner, origin, mask)) found.push_back({c, 0, origin, {0, 0}});
    // Nearest first, one entry per collider; equal distances in registration order.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return Physics2DWorld::Impl::idOf(*a.c) < Physics2DWorld::Impl::idOf(*b.c);
    });
    // The list is sorted, so the first entry of a collider is its nearest and the later ones are
    // dropped.
    std::vector<const Collider2D*> seen;
    for (const Found& f : found) {
        if (std::find(seen.begin(), seen.end(), f.c) != seen.end()) continue;
        seen.push_back(f.c);
        RaycastHit2D h;
        h.collider = f.c;
        h.point = f.point;
        h.normal = f.normal;
        h.distance = f.distance;
        // An endless ray has no length to take a share of, so its fraction is 0.
        h.fraction = endless ? 0 : f.distance / castLength;
        out.push_back(h);
        if (!all) break;
    }
    return out;
}

std::optional<RaycastHit2D> Physics2DWorld::raycast(Vec2 origin, Vec2 direction, float distance,
                                                    std::uint32_t layerMask) {
    auto hits = castRay(*impl_, origin, direction, distance, layerMask, false);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<RaycastHit2D> Physics2DWorld::raycastAll(Vec2 origin, Vec2 direction, float distance,
                                                     std::uint32_t layerMask) {
    return castRay(*impl_, origin, direction, distance, layerMask, true);
}

std::optional<RaycastHit2D> Physics2DWorld::linecast(Vec2 start, Vec2 end, std::uint32_t layerMask) {
    // The distance is the length of the line, so a hit's fraction runs from 0 at start to 1 at
    // end. Equal points fall back to the point query.
    auto hits = castRay(*impl_, start, end - start, glm::length(end - start), layerMask, false);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<RaycastHit2D> Physics2DWorld::linecastAll(Vec2 start, Vec2 end, std::uint32_t layerMask) {
    return castRay(*impl_, start, end - start, glm::length(end - start), layerMask, true);
}

Collider2D* Physics2DWorld::overlapPoint(Vec2 point, std::uint32_t layerMask) {
    impl_->sync();
    auto found = pointQuery(impl_->world, *this, point, layerMask);
    // The result is sorted by registration, so overlapping colliders give the same answer each
    // time.
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2DWorld::overlapPointAll(Vec2 point, std::uint32_t layerMask) {
    impl_->sync();
    return pointQuery(impl_->world, *this, point, layerMask);
}

} // namespace lt
