/*
 * Cuts a ring segment into convex wedges and hands them to a compound collider. refresh() compares
 * the mesh's measurements with those of the last build, so calling it every frame costs little
 * while nothing changes.
 */
#include "games/sandbox/RingCollider.h"

#include "engine/core/SceneObject.h"
#include "engine/world3d/MeshFilter.h"

#include <algorithm>
#include <cmath>

namespace lt {

std::vector<CompoundHull> RingCollider::hulls(float inner, float outer, float height, float start, float arc,
                                              float maxStep) {
    std::vector<CompoundHull> out;
    arc = std::clamp(arc, 0.f, 360.f);
    if (!(arc > 0) || !(outer > inner)) return out;
    // An arc of 290 at 15 degrees needs 20 pieces of 14.5 each. The step is held to 1 to 90
    // degrees, so a full circle has at least four pieces.
    const int steps = std::clamp(int(std::ceil(arc / std::clamp(maxStep, 1.f, 90.f))), 1, 360);
    const float h = height * 0.5f;
    for (int i = 0; i < steps; ++i) {
        CompoundHull hull;
        for (int e = 0; e < 2; ++e) {
            // Piece i ends at the angle where piece i + 1 starts, so neighbours meet without a
            // gap.
            const float a = (start + arc * float(i + e) / float(steps)) * 3.14159265358979f / 180.f;
            const Vec3 d(std::cos(a), 0, std::sin(a));
            for (float r : {inner, outer})
                for (float y : {-h, h}) hull.points.push_back(d * r + Vec3(0, y, 0));
        }
        out.push_back(std::move(hull));
    }
    return out;
}

bool RingCollider::refresh() {
    auto* mesh = object().getComponent<MeshFilter>();
    // A collider made earlier is left as it was when the ring goes away.
    if (!mesh || mesh->shape != MeshShape::RingSegment) return false;
    const Vec4 dims(mesh->innerRadius, mesh->radius, mesh->height, maxStepDegrees);
    const Vec2 arc(mesh->startAngle, mesh->arcAngle);
    if (dims == built_ && arc == builtArc_) return true;
    auto* c = object().getComponent<CompoundCollider>();
    if (!c) c = object().addComponent<CompoundCollider>();
    c->setHulls(hulls(mesh->innerRadius, mesh->radius, mesh->height, mesh->startAngle, mesh->arcAngle, maxStepDegrees));
    built_ = dims;
    builtArc_ = arc;
    return true;
}

} // namespace lt
