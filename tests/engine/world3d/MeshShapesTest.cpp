#include "engine/world3d/MeshShapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace lt {
namespace {

constexpr float kPi = 3.14159265358979f;

struct ShapeCase {
    const char* name;
    std::function<Mesh()> make;
    std::size_t vertices, triangles;
};

// Counts, consistent arrays and unit normals for every builder; for convex shapes centred on the origin,
// every normal also points away from the centre (the faces are not inside out).
TEST(MeshShapes, CountsAndOutwardUnitNormals) {
    const ShapeCase cases[] = {
        {"box", [] { return makeBox({2, 1, 3}); }, 24, 12},
        {"quad", [] { return makeQuad({2, 1}); }, 4, 2},
        {"sphere", [] { return makeSphere(1.5f, 12, 8); }, 13 * 9, 12 * 8 * 2},
        {"cylinder", [] { return makeCylinder(1, 2, 10); }, 22 + 2 * 12, 20 + 2 * 10},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Mesh m = c.make();
        EXPECT_TRUE(m.valid());
        EXPECT_EQ(m.vertexCount(), c.vertices);
        EXPECT_EQ(m.triangleCount(), c.triangles);
        for (std::size_t i = 0; i < m.vertexCount(); ++i) {
            EXPECT_NEAR(glm::length(m.normals[i]), 1, 1e-4f);
            if (std::string(c.name) != "quad") {
                EXPECT_GT(glm::dot(m.normals[i], m.positions[i]), 0) << i;
            }
        }
    }
    Vec3 lo, hi;
    makeBox({2, 1, 3}).bounds(lo, hi);
    EXPECT_EQ(lo, Vec3(-1, -0.5f, -1.5f));
    EXPECT_EQ(hi, Vec3(1, 0.5f, 1.5f));
    EXPECT_EQ(makeQuad({2, 1}).normals[0], Vec3(0, 0, -1)); // faces a camera in its default place
}

TEST(MeshShapes, RingSegmentStaysInsideItsSectorWithEndFacesOnlyWhenOpen) {
    const float inner = 1, outer = 2, height = 0.5f, start = 30, arc = 90;
    const Mesh m = makeRingSegment(inner, outer, height, start, arc, 6);
    ASSERT_TRUE(m.valid());
    // Top, bottom, outer and inner walls: 2 rows of 7 each; 2 end quads.
    EXPECT_EQ(m.vertexCount(), 4u * 14 + 8);
    EXPECT_EQ(m.triangleCount(), 4u * 12 + 4);
    float minR = 1e9f, maxR = 0, minA = 1e9f, maxA = -1e9f;
    for (std::size_t i = 0; i < m.vertexCount(); ++i) {
        const Vec3 p = m.positions[i];
        const float r = std::hypot(p.x, p.z);
        const float a = std::atan2(p.z, p.x) * 180 / kPi;
        minR = std::min(minR, r), maxR = std::max(maxR, r), minA = std::min(minA, a), maxA = std::max(maxA, a);
        EXPECT_NEAR(std::abs(p.y), height / 2, 1e-5f);
        // The flat faces point up on top and down below; the curved walls point out on the outer edge.
        const Vec3 n = m.normals[i];
        if (std::abs(n.y) > 0.99f) {
            EXPECT_NEAR(n.y, p.y > 0 ? 1 : -1, 1e-5f);
        } else if (i < 4 * 14 && std::abs(r - outer) < 1e-4f) {
            EXPECT_NEAR(glm::dot(n, Vec3(p.x, 0, p.z) / r), 1, 1e-4f);
        }
    }
    EXPECT_NEAR(minR, inner, 1e-4f);
    EXPECT_NEAR(maxR, outer, 1e-4f);
    EXPECT_NEAR(minA, start, 1e-3f);
    EXPECT_NEAR(maxA, start + arc, 1e-3f);
    // The end faces point away from the sector along its tangents.
    const Vec3 startNormal = m.normals[m.vertexCount() - 8], endNormal = m.normals[m.vertexCount() - 4];
    EXPECT_NEAR(glm::dot(startNormal, Vec3(std::sin(start * kPi / 180), 0, -std::cos(start * kPi / 180))), 1, 1e-4f);
    EXPECT_NEAR(glm::dot(endNormal, Vec3(-std::sin(2 * kPi / 3), 0, std::cos(2 * kPi / 3))), 1, 1e-4f);

    const Mesh ring = makeRingSegment(2, 1, 0.5f, 0, 400, 6); // radii swapped, arc clamped to a full ring
    EXPECT_EQ(ring.vertexCount(), 4u * 14);
    EXPECT_NEAR(ring.positions.front().x, 1, 1e-5f);
}

} // namespace
} // namespace lt
