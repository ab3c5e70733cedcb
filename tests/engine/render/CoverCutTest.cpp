#include "engine/render/CoverCut.h"
#include "engine/render/FillArea.h"
#include "engine/render/SpriteGeometry.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace lt {
namespace {

// A 100 x 50 target whose view units are its pixels.
struct Frame {
    DrawList list;
    PixelRect all{0, 0, 100, 50};
    Mat4 vp = glm::ortho(0.f, 100.f, 0.f, 50.f, -1.f, 1.f);
    Frame() {
        RenderView v;
        v.viewProjection = vp;
        list.addView(v);
    }
    void add(const SpriteShape& shape, std::uint32_t order, const Mat4& m = Mat4(1.f)) {
        MeshBuilder mesh;
        appendSprite(mesh, shape, m);
        Material mat;
        mat.params.values[0].x = float(order); // one batch each
        list.addMesh(mat, {0, 0, order}, mesh);
    }
};

TEST(CoverCut, ARectangleCoversThePixelCentresInsideIt) {
    Frame f;
    f.add({.rect = {10.4f, 5.2f, 20.2f, 10}}, 0); // x 10.4 .. 30.6, y 5.2 .. 15.2
    f.add({.rect = {-5, -5, 20, 20}}, 1, glm::rotate(Mat4(1.f), 0.3f, Vec3(0, 0, 1))); // turned
    f.list.finish();
    const Batch& b = f.list.batches()[0];
    const auto px = coveredPixels(f.list, b.firstIndex, b.indexCount, f.vp, f.all, std::nullopt);
    ASSERT_TRUE(px);
    EXPECT_EQ(*px, (PixelRect{10, 5, 21, 10})); // centres 10.5 .. 30.5 and 5.5 .. 14.5
    const auto clipped = coveredPixels(f.list, b.firstIndex, b.indexCount, f.vp, f.all, PixelRect{0, 0, 20, 8});
    ASSERT_TRUE(clipped);
    EXPECT_EQ(*clipped, (PixelRect{10, 5, 10, 3}));
    const Batch& turned = f.list.batches()[1];
    EXPECT_FALSE(coveredPixels(f.list, turned.firstIndex, turned.indexCount, f.vp, f.all, std::nullopt));
}

TEST(CoverCut, HolesAreCutOutOfAQuadWithItsTextureCoordinatesKept) {
    Frame f;
    f.add({.rect = {0, 0, 100, 50}}, 0);
    f.list.finish();
    const Batch& quad = f.list.batches()[0];
    std::vector<Vertex> vertices(f.list.vertices().begin(), f.list.vertices().end());
    std::vector<std::uint32_t> indices(f.list.indices().begin(), f.list.indices().end());
    const PixelRect holes[] = {{10, 10, 30, 20}, {30, 20, 40, 40}, {200, 0, 5, 5}}; // overlapping, and one outside
    const std::uint32_t added = cutHoles(f.list, quad, f.vp, f.all, holes, vertices, indices);
    ASSERT_GT(added, 0u);
    ASSERT_EQ(added % 6, 0u);
    const Batch cut{0, quad.material, std::nullopt, std::uint32_t(f.list.indices().size()), added};
    // The hidden area: 30 x 20 plus 40 x 30 minus their 10 x 10 overlap (the second reaches past the top).
    EXPECT_NEAR(batchCoverage(f.list, vertices, indices, cut, {100, 50}), 5000 - (600 + 1200 - 100), 1e-2);
    // Texture coordinates follow the position (v = 0 at the top of the picture).
    for (std::uint32_t i = cut.firstIndex; i < cut.firstIndex + cut.indexCount; ++i) {
        const Vertex& v = vertices[indices[i]];
        EXPECT_NEAR(v.uv.x, v.position.x / 100.f, 1e-6f);
        EXPECT_NEAR(v.uv.y, 1.f - v.position.y / 50.f, 1e-6f);
    }
    // Nothing to cut, or no quad: nothing appended.
    const std::size_t size = indices.size();
    const PixelRect away[] = {{200, 0, 5, 5}};
    EXPECT_EQ(cutHoles(f.list, quad, f.vp, f.all, away, vertices, indices), 0u);
    const PixelRect everything[] = {{0, 0, 100, 50}};
    EXPECT_EQ(cutHoles(f.list, quad, f.vp, f.all, everything, vertices, indices), 0u);
    EXPECT_EQ(indices.size(), size);
}

} // namespace
} // namespace lt
