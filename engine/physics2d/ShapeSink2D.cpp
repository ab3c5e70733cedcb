/*
 * Turns circles, polygons and chains into Box2D shapes and appends them to one list of pieces. A
 * polygon is first split by decomposeConvex, and each part then goes through addConvex, which
 * welds, hulls and checks it before a shape is made. Degenerate input raises no error and adds
 * nothing, so a call may append no piece, one or several.
 */
#include "engine/physics2d/ShapeSink2D.h"

#include "engine/physics2d/PolygonDecomposition.h"

#include <algorithm>
#include <cmath>

namespace lt {

namespace {

// Twice the signed area of the triangle o, a, b: positive for a counter-clockwise turn, zero when
// collinear. (0,0), (1,0), (1,1) gives 1.
float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Monotone-chain hull, counter-clockwise, without collinear points.
std::vector<Vec2> hull(std::vector<Vec2> p) {
    std::sort(p.begin(), p.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (p.size() < 3) return p;
    std::vector<Vec2> h(2 * p.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    // Walks back for the upper chain; t stops the popping at the last point of the lower chain.
    for (std::size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
        h[k++] = p[i - 1];
    }
    // The upper chain ends on the starting point again, so that duplicate is cut off.
    h.resize(k - 1);
    return h;
}

bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

} // namespace

void ShapeSink2D::addCircle(Vec2 center, float radius, float densityScale) {
    if (!(radius > 0) || !std::isfinite(radius) || !finite(center)) return;
    auto s = std::make_unique<b2CircleShape>();
    s->m_p.Set(center.x, center.y);
    s->m_radius = radius;
    pieces_.push_back({std::move(s), densityScale});
}

bool ShapeSink2D::addConvex(const std::vector<Vec2>& points) {
    // Box2D welds points closer than half the linear slop; do the same first so the hull it builds is
    // the one checked here.
    const float weld2 = 0.25f * b2_linearSlop * b2_linearSlop;
    std::vector<Vec2> unique;
    for (Vec2 p : points) {
        if (!finite(p)) continue;
        bool dup = std::any_of(unique.begin(), unique.end(),
                               [&](Vec2 q) { return glm::dot(p - q, p - q) < weld2; });
        if (!dup) unique.push_back(p);
    }
    std::vector<Vec2> h = hull(unique);
    // Three collinear points leave a hull of two and stop here, as do slivers below the area
    // limit.
    if (h.size() < 3 || polygonArea(h) <= 1e-6f) return false;
    if (h.size() > std::size_t(b2_maxPolygonVertices)) {
        bool any = false;
        // With |= every part is still added after one has succeeded; a short-circuiting || would
        // skip the rest.
        for (auto& piece : decomposeConvex(h, b2_maxPolygonVertices, b2_linearSlop)) any |= addConvex(piece);
        return any;
    }
    b2Vec2 v[b2_maxPolygonVertices];
    for (std::size_t i = 0; i < h.size(); ++i) v[i].Set(h[i].x, h[i].y);
    auto s = std::make_unique<b2PolygonShape>();
    s->Set(v, int32(h.size()));
    pieces_.push_back({std::move(s), 1});
    return true;
}

void ShapeSink2D::addPolygon(const std::vector<Vec2>& points) {
    for (auto& piece : decomposeConvex(points, b2_maxPolygonVertices, b2_linearSlop)) addConvex(piece);
}

void ShapeSink2D::addChain(const std::vector<Vec2>& points) {
    std::vector<b2Vec2> v;
    for (Vec2 p : points) {
        if (!finite(p)) continue;
        b2Vec2 q(p.x, p.y);
        // Compares with the last kept point only, so a chain may come back to an earlier point.
        if (v.empty() || b2DistanceSquared(v.back(), q) > b2_linearSlop * b2_linearSlop) v.push_back(q);
    }
    if (v.size() < 2) return;
    // The ghost vertices extend the end segments straight on: (0,0), (1,0) gives prev (-1,0) and
    // next (2,0).
    const b2Vec2 prev = v[0] + (v[0] - v[1]);
    const b2Vec2 next = v.back() + (v.back() - v[v.size() - 2]);
    auto s = std::make_unique<b2ChainShape>();
    s->CreateChain(v.data(), int32(v.size()), prev, next);
    pieces_.push_back({std::move(s), 1});
}

} // namespace lt
