#include "engine/render/BlendRuns.h"
#include "engine/render/FillArea.h"
#include "engine/render/SpriteGeometry.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace lt {
namespace {

// 12 x 12 picture: a ring of half-transparent texels two wide around an opaque middle, like a panel's soft
// edge; `hole` (x, y from the top-left) makes one more texel half-transparent.
Image ringPicture(int holeX = -1, int holeY = -1) {
    Image img(12, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            std::uint8_t* p = img.at(x, y);
            p[0] = p[1] = p[2] = 200;
            const bool edge = x < 2 || y < 2 || x >= 10 || y >= 10;
            p[3] = edge || (x == holeX && y == holeY) ? 128 : 255;
        }
    return img;
}

TEST(OpacityMap, AnswersRectanglesOfTexels) {
    OpacityMap map;
    map.build(ringPicture(5, 6));
    EXPECT_FALSE(map.allOpaque());
    struct Case {
        int x0, y0, x1, y1;
        bool opaque;
    } cases[] = {
        {2, 2, 4, 9, true},      // left of the hole
        {2, 2, 9, 5, true},      // above it
        {5, 6, 5, 6, false},     // the hole alone
        {4, 5, 6, 7, false},     // around it
        {1, 2, 3, 3, false},     // reaching into the ring
        {6, 7, 9, 9, true},      // the corner of the middle
        {-5, -5, 20, 20, false}, // clamped to the picture
    };
    for (const Case& c : cases) EXPECT_EQ(map.opaque(c.x0, c.y0, c.x1, c.y1), c.opaque) << c.x0 << "," << c.y0;

    Image solid(4, 4);
    for (std::size_t i = 3; i < solid.pixels.size(); i += 4) solid.pixels[i] = 255;
    map.build(solid);
    EXPECT_TRUE(map.allOpaque());
    EXPECT_TRUE(map.opaque(0, 0, 3, 3));

    map.build(ringPicture(), 100); // too large for a table: only "not all opaque" is known
    EXPECT_FALSE(map.opaque(4, 4, 5, 5));
    map.clear();
    EXPECT_FALSE(map.opaque(0, 0, 0, 0));
}

struct SlicedBatch {
    DrawList list;
    TexturePtr texture;
    SpritePtr sprite;
    explicit SlicedBatch(Color tint = Color::white(), WrapMode wrap = WrapMode::Clamp) {
        texture = std::make_shared<Texture>(ringPicture());
        texture->wrap = wrap;
        sprite = Sprite::fromTexture(texture);
        sprite->border = {4, 4, 4, 4};
        MeshBuilder m;
        appendSprite(m, {.sprite = sprite.get(), .rect = {0, 0, 48, 48}, .color = tint, .type = ImageType::Sliced});
        list.addMesh(Material::textured(texture), {}, m);
        list.finish();
    }
};

TEST(BlendRuns, ANineSliceDrawsItsMiddleWithoutBlending) {
    SlicedBatch s;
    OpacityMap map;
    map.build(s.texture->image());
    std::vector<DrawRun> runs;
    splitBlendRuns(s.list.vertices(), s.list.indices(), s.list.batches()[0], &map, false, runs);
    // Cells in rows from the bottom: four blended, the middle opaque, four blended, in their own order.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_TRUE(runs[0].blend);
    EXPECT_EQ(runs[0].indexCount, 4u * 6);
    EXPECT_FALSE(runs[1].blend);
    EXPECT_EQ(runs[1].firstIndex, 4u * 6);
    EXPECT_EQ(runs[1].indexCount, 6u);
    EXPECT_TRUE(runs[2].blend);
    EXPECT_EQ(runs[2].indexCount, 4u * 6);

    // The middle cell's bilinear fetches reach one texel into the borders: a soft texel there blends it.
    map.build(ringPicture(3, 6));
    splitBlendRuns(s.list.vertices(), s.list.indices(), s.list.batches()[0], &map, false, runs);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(runs[0].blend);
    EXPECT_EQ(runs[0].indexCount, 9u * 6);
}

TEST(BlendRuns, TranslucentTintsBlendAndInvisibleTrianglesAreLeftOut) {
    OpacityMap map;
    map.build(ringPicture());
    std::vector<DrawRun> runs;

    SlicedBatch translucent({1, 1, 1, 0.5f});
    splitBlendRuns(translucent.list.vertices(), translucent.list.indices(), translucent.list.batches()[0], &map, false, runs);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(runs[0].blend);

    SlicedBatch invisible({1, 1, 1, 0});
    splitBlendRuns(invisible.list.vertices(), invisible.list.indices(), invisible.list.batches()[0], &map, false, runs);
    EXPECT_TRUE(runs.empty());

    // Unknown texels (a render target's picture) blend everything.
    SlicedBatch plain;
    splitBlendRuns(plain.list.vertices(), plain.list.indices(), plain.list.batches()[0], nullptr, false, runs);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(runs[0].blend);
}

TEST(BlendRuns, ARepeatingTextureNeedsAllOfItOpaqueAtItsEdges) {
    Image solid(8, 8);
    for (std::size_t i = 3; i < solid.pixels.size(); i += 4) solid.pixels[i] = 255;
    solid.at(0, 0)[3] = 0;
    auto tex = std::make_shared<Texture>(solid);
    OpacityMap map;
    map.build(solid);
    DrawList list;
    MeshBuilder m;
    SpriteShape quad{.rect = {0, 0, 8, 8}};
    appendSprite(m, quad);
    // Texels 3.8 .. 7.8: bilinear fetches at the right and bottom edges reach past the picture.
    for (Vertex& v : m.vertices) v.uv = v.uv * 0.5f + 0.47f;
    list.addMesh(Material::textured(tex), {}, m);
    list.finish();
    std::vector<DrawRun> runs;
    splitBlendRuns(list.vertices(), list.indices(), list.batches()[0], &map, false, runs);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_FALSE(runs[0].blend); // clamped: the last column repeats itself
    splitBlendRuns(list.vertices(), list.indices(), list.batches()[0], &map, true, runs);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(runs[0].blend); // repeating: the fetch past the right edge reads column 0, row 0 included
}

TEST(FillArea, CountsCoveredPixelsInsideTheViewAndTheClip) {
    DrawList list;
    RenderView view;
    view.viewProjection = glm::ortho(0.f, 100.f, 0.f, 50.f, -1.f, 1.f);
    list.addView(view);
    MeshBuilder m;
    appendSprite(m, {.rect = {-20, 10, 60, 20}}); // a quarter lies left of the view
    list.addMesh(Material{}, {}, m);
    list.setClip({0, 0, 30, 50});
    list.addMesh(Material{}, {0, 0, 1}, m);
    list.finish();
    ASSERT_EQ(list.batches().size(), 2u);
    EXPECT_NEAR(batchCoverage(list, list.batches()[0], {100, 50}), 40 * 20, 1e-3);
    EXPECT_NEAR(batchCoverage(list, list.batches()[1], {100, 50}), 30 * 20, 1e-3);
}

} // namespace
} // namespace lt
