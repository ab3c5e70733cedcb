#include "engine/physics2d/PolygonDecomposition.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace lt;

namespace {

// The outline of a stroke: both sides of a zig-zag polyline, the way a drawn line's collider is made.
std::vector<Vec2> strokeOutline(int points, float width) {
    std::vector<Vec2> spine;
    for (int i = 0; i < points; ++i) spine.push_back({float(i) * 0.1f, std::sin(float(i) * 0.35f) * 0.8f});
    std::vector<Vec2> left, right;
    for (int i = 0; i + 1 < points; ++i) {
        const Vec2 d = glm::normalize(spine[std::size_t(i + 1)] - spine[std::size_t(i)]);
        const Vec2 n(-d.y, d.x);
        left.push_back(spine[std::size_t(i)] + n * width * 0.5f);
        right.insert(right.begin(), spine[std::size_t(i)] - n * width * 0.5f);
    }
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

bool convex(const std::vector<Vec2>& p) {
    for (std::size_t i = 0; i < p.size(); ++i) {
        Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        if ((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x) < -1e-6f) return false;
    }
    return true;
}

TEST(PolygonDecomposition, PiecesAreConvexSmallAndCoverTheArea) {
    struct Case {
        const char* name;
        std::vector<Vec2> points;
    } cases[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {"L clockwise", {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}}},
        // Its inner corner lies on the first candidate ear's long edge: that ear must be refused.
        {"L with a corner on a diagonal", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}},
        {"U", {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}},
        {"star", {{0, 3}, {0.7f, 1}, {3, 1}, {1.1f, -0.4f}, {1.9f, -2.6f}, {0, -1.2f}, {-1.9f, -2.6f},
                  {-1.1f, -0.4f}, {-3, 1}, {-0.7f, 1}}},
        {"circle of 40", [] {
             std::vector<Vec2> c;
             for (int i = 0; i < 40; ++i) c.push_back({std::cos(float(i) * 0.157f), std::sin(float(i) * 0.157f)});
             return c;
         }()},
        {"stroke of 200", strokeOutline(200, 0.1f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto pieces = decomposeConvex(c.points, 8);
        ASSERT_FALSE(pieces.empty());
        float area = 0;
        for (auto& p : pieces) {
            EXPECT_LE(p.size(), 8u);
            EXPECT_TRUE(convex(p));
            EXPECT_GT(polygonArea(p), 0); // counter-clockwise
            area += polygonArea(p);
        }
        EXPECT_NEAR(area, std::fabs(polygonArea(c.points)), 1e-3f * std::fabs(polygonArea(c.points)) + 1e-5f);
    }
}

TEST(PolygonDecomposition, DegenerateAndTangledInputEnds) {
    EXPECT_TRUE(decomposeConvex({}, 8).empty());
    EXPECT_TRUE(decomposeConvex({{0, 0}, {1, 1}}, 8).empty());
    EXPECT_TRUE(decomposeConvex({{0, 0}, {1, 1}, {2, 2}, {3, 3}}, 8).empty()); // collinear
    EXPECT_TRUE(decomposeConvex({{0, 0}, {0, 0}, {0, 0}}, 8).empty());
    EXPECT_TRUE(decomposeConvex({{0, 0}, {NAN, 1}, {1, 1}}, 8).empty());
    // A bow tie crosses itself: no ear exists everywhere, yet it ends with pieces.
    auto tie = decomposeConvex({{0, 0}, {2, 2}, {2, 0}, {0, 2}}, 8);
    for (auto& p : tie) EXPECT_TRUE(convex(p));
    // A sharply folded stroke (its two sides cross) ends too.
    auto folded = strokeOutline(60, 2.5f);
    auto pieces = decomposeConvex(folded, 8);
    for (auto& p : pieces) EXPECT_LE(p.size(), 8u);
}

} // namespace
