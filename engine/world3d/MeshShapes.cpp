/*
 * Builds triangle meshes by appending to parallel position, normal and uv arrays plus an index
 * list. The shape functions lay down flat faces through addQuad and rows of points through stitch,
 * and the cylinder caps as fans. All of them count on addVertex handing out consecutive indices,
 * so the vertices of one quad or row must be added with no others in between. A row around a full
 * circle repeats its first point at the end, so n steps take n + 1 vertices.
 */
#include "engine/world3d/MeshShapes.h"

#include <algorithm>
#include <cmath>

namespace lt {
namespace {

constexpr float kPi = 3.14159265358979f;

std::uint32_t addVertex(Mesh& m, Vec3 p, Vec3 n, Vec2 uv) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
    return static_cast<std::uint32_t>(m.positions.size() - 1);
}

// A flat quad from corners given counter-clockwise as seen from the side its normal points to.
void addQuad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
    // v runs from 1 on the a-b edge to 0 on the c-d edge, and the two triangles share the diagonal
    // from a to c.
    const std::uint32_t i = addVertex(m, a, n, {0, 1});
    addVertex(m, b, n, {1, 1});
    addVertex(m, c, n, {1, 0});
    addVertex(m, d, n, {0, 0});
    m.indices.insert(m.indices.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
}

// Triangles between two rows of `count` vertices starting at `a` and `b`.
void stitch(Mesh& m, std::uint32_t a, std::uint32_t b, int count) {
    // Rows of 4 starting at 0 and 4 give the triangles 0,4,5 and 0,5,1 first, then two more pairs:
    // one pair fewer than there are points in a row.
    for (int i = 0; i + 1 < count; ++i) {
        const std::uint32_t a0 = a + i, a1 = a + i + 1, b0 = b + i, b1 = b + i + 1;
        m.indices.insert(m.indices.end(), {a0, b0, b1, a0, b1, a1});
    }
}

// The result has length 1, so scaling it by a radius lands on the circle: 0 gives +x and 90 gives
// +z.
Vec3 radial(float degrees) {
    const float r = degrees * kPi / 180.f;
    return {std::cos(r), 0, std::sin(r)};
}

} // namespace

Mesh makeBox(Vec3 size) {
    Mesh m;
    const Vec3 h = size * 0.5f;
    // Each face: its normal and two in-plane axes whose cross product is the normal.
    const Vec3 axes[6][3] = {{{1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                             {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
                             {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}};
    for (const auto& f : axes) {
        const Vec3 n = f[0], u = f[1], v = f[2];
        // These products work per component. With size (2, 4, 6) the +x face has c = (1, 0, 0), du
        // = (0, 0, 3) and dv = (0, 2, 0), so its first corner is (1, -2, -3).
        const Vec3 c = n * h, du = u * h, dv = v * h;
        addQuad(m, c - du - dv, c + du - dv, c + du + dv, c - du + dv, n);
    }
    return m;
}

Mesh makeQuad(Vec2 size) {
    Mesh m;
    const Vec2 h = size * 0.5f;
    addQuad(m, {-h.x, -h.y, 0}, {h.x, -h.y, 0}, {h.x, h.y, 0}, {-h.x, h.y, 0}, {0, 0, -1});
    return m;
}

Mesh makeSphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    Mesh m;
    for (int r = 0; r <= rings; ++r) {
        const float polar = kPi * float(r) / float(rings); // 0 at the top pole
        // The last step repeats the first direction but with u = 1; sharing the first vertex would
        // run the texture backwards over the closing strip.
        for (int s = 0; s <= segments; ++s) {
            const float az = 2 * kPi * float(s) / float(segments);
            const Vec3 n(std::sin(polar) * std::cos(az), std::cos(polar), std::sin(polar) * std::sin(az));
            addVertex(m, n * radius, n, {float(s) / float(segments), float(r) / float(rings)});
        }
    }
    for (int r = 0; r < rings; ++r)
        stitch(m, std::uint32_t(r * (segments + 1)), std::uint32_t((r + 1) * (segments + 1)), segments + 1);
    return m;
}

Mesh makeCylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    Mesh m;
    const float h = height * 0.5f;
    const auto side = std::uint32_t(m.positions.size());
    for (int row = 0; row < 2; ++row)
        for (int s = 0; s <= segments; ++s) {
            const Vec3 n = radial(360.f * float(s) / float(segments));
            addVertex(m, n * radius + Vec3(0, row ? h : -h, 0), n, {float(s) / float(segments), row ? 0.f : 1.f});
        }
    stitch(m, side, side + segments + 1, segments + 1);
    for (int cap = 0; cap < 2; ++cap) {
        const Vec3 n(0, cap ? 1.f : -1.f, 0);
        const std::uint32_t centre = addVertex(m, n * h, n, {0.5f, 0.5f});
        for (int s = 0; s <= segments; ++s) {
            const Vec3 d = radial(360.f * float(s) / float(segments));
            // Lays the rim on a circle inside the texture: d = (1, 0, 0) gives uv (1, 0.5) and d =
            // (0, 0, 1) gives (0.5, 0).
            addVertex(m, d * radius + n * h, n, {0.5f + d.x * 0.5f, 0.5f - d.z * 0.5f});
        }
        // With 3 segments the last triangle uses centre + 3 and centre + 4, the repeated first rim
        // point, so the fan closes without wrapping the index.
        for (int s = 0; s < segments; ++s)
            m.indices.insert(m.indices.end(), {centre, centre + 1 + s, centre + 2 + s});
    }
    return m;
}

Mesh makeRingSegment(float innerRadius, float outerRadius, float height, float startAngle, float arcAngle,
                     int segments) {
    segments = std::max(segments, 1);
    arcAngle = std::clamp(arcAngle, 0.f, 360.f);
    // Swapping comes before the floor at zero: radii 0.5 and -0.2 become -0.2 and 0.5, then 0 and
    // 0.5.
    if (innerRadius > outerRadius) std::swap(innerRadius, outerRadius);
    innerRadius = std::max(innerRadius, 0.f);
    Mesh m;
    const float h = height * 0.5f;
    const int n = segments + 1;
    auto dir = [&](int s) { return radial(startAngle + arcAngle * float(s) / float(segments)); };
    auto u = [&](int s) { return float(s) / float(segments); };
    // Top and bottom: rows of inner and outer edge points.
    for (int face = 0; face < 2; ++face) {
        const Vec3 normal(0, face == 0 ? 1.f : -1.f, 0);
        const auto inner = std::uint32_t(m.positions.size());
        for (int s = 0; s < n; ++s) addVertex(m, dir(s) * innerRadius + normal * h, normal, {u(s), 1});
        const auto outer = std::uint32_t(m.positions.size());
        for (int s = 0; s < n; ++s) addVertex(m, dir(s) * outerRadius + normal * h, normal, {u(s), 0});
        stitch(m, inner, outer, n);
    }
    // Outer wall facing out, inner wall facing in (smooth normals around the ring).
    for (int wall = 0; wall < 2; ++wall) {
        const float r = wall == 0 ? outerRadius : innerRadius;
        const float sign = wall == 0 ? 1.f : -1.f;
        const auto low = std::uint32_t(m.positions.size());
        for (int s = 0; s < n; ++s) addVertex(m, dir(s) * r + Vec3(0, -h, 0), dir(s) * sign, {u(s), 1});
        const auto high = std::uint32_t(m.positions.size());
        for (int s = 0; s < n; ++s) addVertex(m, dir(s) * r + Vec3(0, h, 0), dir(s) * sign, {u(s), 0});
        stitch(m, low, high, n);
    }
    // End faces of an open sector, facing away from the sector.
    if (arcAngle < 360.f) {
        for (int end = 0; end < 2; ++end) {
            const Vec3 d = end == 0 ? dir(0) : dir(segments);
            const Vec3 tangent(-d.z, 0, d.x); // the direction of growing angle
            // At angle 0 the tangent is (0, 0, 1), so the starting face looks along (0, 0, -1),
            // away from the arc.
            const Vec3 normal = end == 0 ? -tangent : tangent;
            addQuad(m, d * innerRadius + Vec3(0, -h, 0), d * outerRadius + Vec3(0, -h, 0),
                    d * outerRadius + Vec3(0, h, 0), d * innerRadius + Vec3(0, h, 0), normal);
        }
    }
    return m;
}

} // namespace lt
