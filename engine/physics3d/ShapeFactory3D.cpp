#include "engine/physics3d/ShapeFactory3D.h"

#include <algorithm>
#include <cmath>

namespace lt {

namespace {
constexpr float kMinExtent = 1e-4f;
constexpr float kDefaultMargin = 0.04f;
bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
} // namespace

std::unique_ptr<btCollisionShape> makeBoxShape(Vec3 h) {
    h = glm::abs(h);
    if (!finite(h) || std::min({h.x, h.y, h.z}) < kMinExtent) return nullptr;
    // Box margins lie inside the extents (setMargin keeps the outer size); keep them small against thin
    // boxes so that their corners stay sharp.
    auto s = std::make_unique<btBoxShape>(toBt(h));
    s->setMargin(std::min(kDefaultMargin, 0.1f * std::min({h.x, h.y, h.z})));
    return s;
}

std::unique_ptr<btCollisionShape> makeSphereShape(float r) {
    if (!std::isfinite(r) || r < kMinExtent) return nullptr;
    return std::make_unique<btSphereShape>(r);
}

std::unique_ptr<btCollisionShape> makeHullShape(const std::vector<Vec3>& points) {
    std::vector<Vec3> pts;
    for (Vec3 p : points)
        if (finite(p)) pts.push_back(p);
    if (pts.size() < 4) return nullptr;
    Vec3 lo = pts[0], hi = pts[0];
    for (Vec3 p : pts) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const Vec3 ext = hi - lo;
    if (std::min({ext.x, ext.y, ext.z}) < kMinExtent) return nullptr; // flat: no volume
    auto s = std::make_unique<btConvexHullShape>();
    for (Vec3 p : pts) s->addPoint(toBt(p), false);
    s->recalcLocalAabb();
    s->optimizeConvexHull();
    // A hull's margin lies outside its points: keep it thin.
    s->setMargin(std::min(0.005f, 0.1f * std::min({ext.x, ext.y, ext.z})));
    return s;
}

} // namespace lt
