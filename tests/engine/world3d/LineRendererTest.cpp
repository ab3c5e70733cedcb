#include "engine/core/SceneObject.h"
#include "engine/testing/Harness.h"
#include "engine/world3d/LineRenderer.h"

#include <gtest/gtest.h>

namespace lt {
namespace {

struct LineTest : ::testing::Test {
    Harness h;
    LineRenderer* line = h.engine().createObject("Line")->addComponent<LineRenderer>();
    MeshBuilder mesh;

    // The strip's half-width and colour at x, read from the vertices there (the line runs along x).
    std::pair<float, Rgba8> at(float x) {
        float half = 0;
        Rgba8 c;
        for (const Vertex& v : mesh.vertices)
            if (std::abs(v.position.x - x) < 1e-4f && std::abs(v.position.y) > half) half = std::abs(v.position.y), c = v.color;
        return {half, c};
    }
};

TEST_F(LineTest, WidthAndColourFollowTheLengthOfTheLine) {
    // Uneven segments: the second point sits at a quarter of the length.
    line->positions = {{0, 0, 0}, {1, 0, 0}, {4, 0, 0}};
    line->startWidth = 0.2f;
    line->endWidth = 1.0f;
    line->startColor = Color::red();
    line->endColor = Color::blue();
    line->cornerVertices = 0;
    line->buildMesh(mesh, {0, 0, 1});
    EXPECT_EQ(mesh.indices.size(), 2u * 6); // two quads, no joins
    EXPECT_NEAR(at(0).first, 0.1f, 1e-5f);
    EXPECT_NEAR(at(1).first, 0.2f, 1e-5f); // 0.2 + 0.8 x 0.25, halved
    EXPECT_NEAR(at(4).first, 0.5f, 1e-5f);
    EXPECT_EQ(at(0).second, (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(at(1).second, Rgba8::from(lerp(Color::red(), Color::blue(), 0.25f)));
    EXPECT_EQ(at(4).second, (Rgba8{0, 0, 255, 255}));
    // The strip lies in the view plane of a 2D camera.
    for (const Vertex& v : mesh.vertices) EXPECT_EQ(v.position.z, 0);

    // A width curve shapes the width; a gradient overrides start and end colours.
    line->widthCurve = {{0, 1}, {0.5f, 3}, {1, 0}};
    line->colorGradient = {{0, Color::green()}, {0.5f, Color::white()}, {1, Color::black()}};
    EXPECT_NEAR(line->widthAt(0.25f), (0.2f + 0.8f * 0.25f) * 2, 1e-5f);
    EXPECT_NEAR(line->widthAt(1), 0, 1e-6f);
    EXPECT_EQ(line->colorAt(0.25f), lerp(Color::green(), Color::white(), 0.5f));
    EXPECT_EQ(line->colorAt(2), Color::black()); // held beyond the end
}

TEST_F(LineTest, LocalPointsFollowTheObjectAndJoinsAndCapsAreRounded) {
    line->useWorldSpace = false;
    line->positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    line->object().transform().setPosition({10, 0, 0});
    line->cornerVertices = 2; // a disc of 8 steps at the bend
    line->endCapVertices = 4; // even, so a step lands on the tip
    line->buildMesh(mesh, {0, 0, 1});
    EXPECT_EQ(mesh.indices.size() / 3, 2u * 2 + 8 + 2 * 4);
    float minX = 1e9f, maxY = -1e9f;
    for (const Vertex& v : mesh.vertices) minX = std::min(minX, v.position.x), maxY = std::max(maxY, v.position.y);
    EXPECT_NEAR(minX, 10 - 0.05f, 1e-4f); // the start cap bulges half a width behind the first point
    EXPECT_NEAR(maxY, 1 + 0.05f, 1e-4f);
}

TEST_F(LineTest, DegenerateLinesDrawNothing) {
    const std::vector<std::vector<Vec3>> cases = {{}, {{1, 1, 0}}, {{1, 1, 0}, {1, 1, 0}, {1, 1, 0}}};
    for (const auto& pts : cases) {
        mesh.clear();
        line->positions = pts;
        line->buildMesh(mesh, {0, 0, 1});
        EXPECT_TRUE(mesh.empty()) << pts.size();
    }
    // A segment seen end-on still gets a width instead of collapsing.
    line->positions = {{0, 0, 0}, {0, 0, 1}};
    line->buildMesh(mesh, {0, 0, 1});
    ASSERT_FALSE(mesh.empty());
    for (const Vertex& v : mesh.vertices) EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
}

} // namespace
} // namespace lt
