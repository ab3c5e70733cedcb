/*
 * Turns a list of points into a camera-facing triangle strip and hands it to the draw list. For
 * each camera, recordWorld() clears mesh_ and calls buildMesh(), which takes world positions from
 * worldPoints(), converts distances along the line to places from 0 to 1, and asks widthAt() and
 * colorAt() for the look at each place. The strip is rebuilt per camera because its sideways
 * direction depends on the view. points_ and places_ are scratch buffers overwritten by each
 * build, so one line must not be built from two threads at once.
 */
#include "engine/world3d/LineRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/SceneCamera.h"
#include "engine/scene/SceneRenderer.h"

#include <algorithm>
#include <cmath>

namespace lt {
namespace {

constexpr float kPi = 3.14159265358979f;

// A unit vector perpendicular to both `a` and `b`, or to `a` alone when they are parallel.
Vec3 perpendicular(Vec3 a, Vec3 b) {
    Vec3 c = glm::cross(b, a);
    if (glm::length(c) > 1e-6f) return glm::normalize(c);
    // The helper axis is y unless `a` itself is nearly vertical, so this cross product cannot
    // vanish for a unit `a`.
    c = glm::cross(a, std::abs(a.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0));
    return glm::normalize(c);
}

Vertex vertex(Vec3 p, Vec2 uv, Rgba8 c) {
    Vertex v;
    v.position = p;
    v.uv = uv;
    v.color = c;
    return v;
}

// A fan about `centre` in the plane spanned by unit vectors u and v, from angle a0 over `sweep` radians.
void fan(MeshBuilder& out, Vec3 centre, Vec3 u, Vec3 v, float radius, float a0, float sweep, int steps, Rgba8 c,
         float place) {
    if (steps <= 0 || radius <= 0) return;
    // `out` may already hold geometry, so indices count from here. Four steps add a centre, five
    // rim vertices and four triangles; a full circle repeats its first rim point, which spares the
    // indices a wrap-around.
    const auto base = static_cast<std::uint32_t>(out.vertices.size());
    out.vertices.push_back(vertex(centre, {place, 0.5f}, c));
    for (int i = 0; i <= steps; ++i) {
        const float a = a0 + sweep * float(i) / float(steps);
        out.vertices.push_back(vertex(centre + (u * std::cos(a) + v * std::sin(a)) * radius, {place, 0.5f}, c));
    }
    for (int i = 0; i < steps; ++i)
        out.indices.insert(out.indices.end(), {base, base + 1 + std::uint32_t(i), base + 2 + std::uint32_t(i)});
}

} // namespace

void LineRenderer::describe(TypeBuilder<LineRenderer>& t) {
    t.field("positions", &LineRenderer::positions).field("useWorldSpace", &LineRenderer::useWorldSpace);
    t.field("loop", &LineRenderer::loop).field("startWidth", &LineRenderer::startWidth);
    t.field("endWidth", &LineRenderer::endWidth).field("widthCurve", &LineRenderer::widthCurve);
    t.field("startColor", &LineRenderer::startColor).field("endColor", &LineRenderer::endColor);
    t.field("colorGradient", &LineRenderer::colorGradient).field("cornerVertices", &LineRenderer::cornerVertices);
    t.field("endCapVertices", &LineRenderer::endCapVertices).field("texture", &LineRenderer::texture);
    t.field("sortingLayer", &LineRenderer::sortingLayer).field("sortingOrder", &LineRenderer::sortingOrder);
}

void LineRenderer::onEnable() {
    if (auto* r = engine().service<SceneRenderer>()) r->addRenderable(this);
}
void LineRenderer::onDisable() {
    if (auto* r = engine().service<SceneRenderer>()) r->removeRenderable(this);
}

void LineRenderer::setPosition(std::size_t index, Vec3 p) {
    // An index past the end is ignored; the list never grows here.
    if (index < positions.size()) positions[index] = p;
}

// The curve multiplies the start/end blend. With widths 0.1 to 0.3 and keys (0, 1), (0.5, 3), t =
// 0.25 gives 0.15 * 2 = 0.3.
float LineRenderer::widthAt(float t) const {
    t = std::clamp(t, 0.f, 1.f);
    float factor = 1;
    if (!widthCurve.empty()) {
        if (t <= widthCurve.front().x) factor = widthCurve.front().y;
        else if (t >= widthCurve.back().x) factor = widthCurve.back().y;
        else
            for (std::size_t i = 1; i < widthCurve.size(); ++i) {
                const Vec2 a = widthCurve[i - 1], b = widthCurve[i];
                // Takes the first key at or beyond t, so keys must be in ascending order. Two
                // inner keys at the same place make a step: the first holds up to and including
                // that place, the second starts the next stretch.
                if (t > b.x) continue;
                factor = b.x > a.x ? a.y + (b.y - a.y) * (t - a.x) / (b.x - a.x) : b.y;
                break;
            }
    }
    return std::max(0.f, (startWidth + (endWidth - startWidth) * t) * factor);
}

Color LineRenderer::colorAt(float t) const {
    t = std::clamp(t, 0.f, 1.f);
    if (colorGradient.empty()) return lerp(startColor, endColor, t);
    if (t <= colorGradient.front().time) return colorGradient.front().color;
    for (std::size_t i = 1; i < colorGradient.size(); ++i) {
        const GradientKey& a = colorGradient[i - 1];
        const GradientKey& b = colorGradient[i];
        if (t > b.time) continue;
        return b.time > a.time ? lerp(a.color, b.color, (t - a.time) / (b.time - a.time)) : b.color;
    }
    return colorGradient.back().color;
}

void LineRenderer::worldPoints(std::vector<Vec3>& out) const {
    out.clear();
    if (useWorldSpace) {
        out.assign(positions.begin(), positions.end());
        return;
    }
    // w = 1 lets the object's translation apply as well as its rotation and scale.
    const Mat4& m = transform().localToWorld();
    for (const Vec3& p : positions) out.push_back(Vec3(m * Vec4(p, 1.f)));
}

void LineRenderer::buildMesh(MeshBuilder& out, Vec3 viewForward) const {
    worldPoints(points_);
    if (loop && points_.size() > 2) points_.push_back(points_.front());
    if (points_.size() < 2) return;
    places_.assign(points_.size(), 0.f);
    // Places follow distance, not point count: points at x = 0, 1 and 4 get 0, 0.25 and 1.
    for (std::size_t i = 1; i < points_.size(); ++i) places_[i] = places_[i - 1] + glm::distance(points_[i - 1], points_[i]);
    const float total = places_.back();
    // The negated test also rejects NaN, and a zero length would break the division below.
    if (!(total > 0) || !std::isfinite(total)) return;
    for (float& p : places_) p /= total;

    const Vec3 f = glm::length(viewForward) > 0 ? glm::normalize(viewForward) : Vec3(0, 0, 1);
    // cornerVertices counts steps per quarter turn, since joints are full discs: the default 4
    // gives 16 steps.
    const int cornerSteps = std::clamp(cornerVertices, 0, 32) * 4;
    const int capSteps = std::clamp(endCapVertices, 0, 32);
    Vec3 firstDir{0}, lastDir{0}, lastSide{0};
    bool any = false;
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
        const Vec3 a = points_[i], b = points_[i + 1];
        const Vec3 d = b - a;
        const float len = glm::length(d);
        // Coinciding points have no direction. Skipping them keeps the previous segment's
        // direction for the end cap, and `any` marks the first segment really drawn.
        if (len <= 1e-6f) continue;
        const Vec3 dir = d / len;
        const Vec3 side = perpendicular(dir, f);
        const float ta = places_[i], tb = places_[i + 1];
        const float ha = widthAt(ta) * 0.5f, hb = widthAt(tb) * 0.5f;
        const Rgba8 ca = Rgba8::from(colorAt(ta)), cb = Rgba8::from(colorAt(tb));
        // Round the joint with the previous segment: a disc as wide as the line there fills the gap on the
        // outside of the bend whatever its angle.
        if (any && cornerSteps > 0) fan(out, a, side, glm::cross(f, side), ha, 0, 2 * kPi, cornerSteps, ca, ta);
        out.quad(vertex(a - side * ha, {ta, 1}, ca), vertex(b - side * hb, {tb, 1}, cb),
                 vertex(b + side * hb, {tb, 0}, cb), vertex(a + side * ha, {ta, 0}, ca));
        if (!any) firstDir = dir;
        lastDir = dir;
        lastSide = side;
        any = true;
    }
    if (!any) return;
    // The loop above puts discs only between consecutive segments, so the seam of a closed line
    // gets its own here. More than three points means the closing copy was added.
    if (loop && points_.size() > 3 && cornerSteps > 0) {
        const Vec3 side = perpendicular(firstDir, f);
        fan(out, points_.front(), side, glm::cross(f, side), widthAt(0) * 0.5f, 0, 2 * kPi, cornerSteps,
            Rgba8::from(colorAt(0)), 0);
    } else if (!loop && capSteps > 0) {
        // Half-discs bulging out past each end.
        const Vec3 s0 = perpendicular(firstDir, f);
        // Each half-turn starts at one edge of the strip, passes through the outward direction and
        // ends at the other edge. Both axes are flipped for the far end, so the two fans turn the
        // same way.
        fan(out, points_.front(), s0, -firstDir, widthAt(0) * 0.5f, 0, kPi, capSteps, Rgba8::from(colorAt(0)), 0);
        fan(out, points_.back(), -lastSide, lastDir, widthAt(1) * 0.5f, 0, kPi, capSteps, Rgba8::from(colorAt(1)), 1);
    }
}

bool LineRenderer::recordWorld(const WorldDrawContext& ctx) {
    if (!alive() || !isActiveAndEnabled() || !ctx.camera.seesLayer(object().layer())) return false;
    mesh_.clear();
    buildMesh(mesh_, ctx.math.forward());
    if (mesh_.empty()) return false;
    Material mat;
    mat.texture = texture;
    mat.depthTest = true;
    // Relies on buildMesh() having just filled points_. The sort position is midway between the
    // two ends; on a closed line both ends are the first point.
    Vec3 centre = points_.empty() ? transform().position() : (points_.front() + points_.back()) * 0.5f;
    ctx.list.addMesh(mat, ctx.sortKey(sortingLayer, sortingOrder, centre), mesh_);
    return true;
}

} // namespace lt
