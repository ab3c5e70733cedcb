#include "engine/render/SpriteGeometry.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace lt {
namespace {

SpritePtr makeSprite(int w, int h, Vec4 border = {0, 0, 0, 0}, WrapMode wrap = WrapMode::Clamp) {
    auto tex = std::make_shared<Texture>(Image(w, h));
    tex->wrap = wrap;
    auto s = Sprite::fromTexture(tex);
    s->border = border;
    return s;
}

float meshArea(const MeshBuilder& m) {
    float a = 0;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vec3 p = m.vertices[m.indices[i]].position, q = m.vertices[m.indices[i + 1]].position,
                   r = m.vertices[m.indices[i + 2]].position;
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return a;
}

TEST(SpriteGeometry, SimpleQuadMapsSpriteRectTopRowToTopEdge) {
    auto tex = std::make_shared<Texture>(Image(100, 50));
    Sprite s;
    s.texture = tex;
    s.rect = {10, 20, 40, 30}; // pixels from the picture's top-left
    MeshBuilder m;
    SpriteShape shape;
    shape.sprite = &s;
    shape.rect = {0, 0, 4, 3};
    appendSprite(m, shape, glm::translate(Mat4(1.f), Vec3(5, 6, 0)));
    ASSERT_EQ(m.vertices.size(), 4u);
    // bottom-left, bottom-right, top-right, top-left
    EXPECT_EQ(m.vertices[0].position, Vec3(5, 6, 0));
    EXPECT_EQ(m.vertices[2].position, Vec3(9, 9, 0));
    EXPECT_FLOAT_EQ(m.vertices[0].uv.x, 0.1f);
    EXPECT_FLOAT_EQ(m.vertices[0].uv.y, 1.0f); // bottom edge samples row 50
    EXPECT_FLOAT_EQ(m.vertices[2].uv.x, 0.5f);
    EXPECT_FLOAT_EQ(m.vertices[2].uv.y, 0.4f); // top edge samples row 20
}

TEST(SpriteGeometry, NineSliceKeepsCornersAtBorderSize) {
    auto sprite = makeSprite(30, 30, {10, 10, 10, 10});
    SpriteShape shape;
    shape.sprite = sprite.get();
    shape.type = ImageType::Sliced;
    shape.rect = {0, 0, 200, 100};
    MeshBuilder m;
    appendSprite(m, shape);
    ASSERT_EQ(m.indices.size(), 9u * 6);
    // Every vertex sits on one of the four column lines, with the matching texture column.
    const float xs[4] = {0, 10, 190, 200}, us[4] = {0, 1.f / 3, 2.f / 3, 1};
    for (const Vertex& v : m.vertices) {
        const auto col = std::find(xs, xs + 4, v.position.x) - xs;
        ASSERT_LT(col, 4) << v.position.x;
        EXPECT_NEAR(v.uv.x, us[col], 1e-6f);
    }

    shape.fillCenter = false;
    m.clear();
    appendSprite(m, shape);
    EXPECT_EQ(m.indices.size(), 8u * 6);
    EXPECT_FLOAT_EQ(meshArea(m), 200 * 100 - 180 * 80);

    // Narrower than both borders: the borders shrink in proportion, nothing overlaps.
    shape.rect = {0, 0, 10, 100};
    shape.fillCenter = true;
    m.clear();
    appendSprite(m, shape);
    EXPECT_FLOAT_EQ(meshArea(m), 10 * 100);
    for (const Vertex& v : m.vertices) EXPECT_TRUE(v.position.x == 0 || v.position.x == 5 || v.position.x == 10);
}

TEST(SpriteGeometry, TiledRepeatsWithUvBeyondOneOrCutsTiles) {
    SpriteShape shape;
    shape.type = ImageType::Tiled;
    shape.rect = {0, 0, 25, 10};

    // A whole texture that repeats: one quad whose UVs count tiles (v from the bottom row upwards).
    auto repeating = makeSprite(10, 10, {}, WrapMode::Repeat);
    shape.sprite = repeating.get();
    MeshBuilder m;
    appendSprite(m, shape);
    ASSERT_EQ(m.vertices.size(), 4u);
    EXPECT_FLOAT_EQ(m.vertices[2].uv.x, 2.5f);
    EXPECT_FLOAT_EQ(m.vertices[0].uv.y, 1.f);
    EXPECT_FLOAT_EQ(m.vertices[2].uv.y, 0.f);

    // A clamped sprite: two whole tiles and a half tile with half the UV width.
    auto clamped = makeSprite(10, 10);
    shape.sprite = clamped.get();
    m.clear();
    appendSprite(m, shape);
    ASSERT_EQ(m.vertices.size(), 12u);
    EXPECT_FLOAT_EQ(m.vertices[8].position.x, 20.f);
    EXPECT_FLOAT_EQ(m.vertices[9].position.x, 25.f);
    EXPECT_FLOAT_EQ(m.vertices[9].uv.x, 0.5f);
    EXPECT_FLOAT_EQ(meshArea(m), 250.f);

    // An absurd tile count is capped instead of exploding.
    shape.rect = {0, 0, 100000, 100000};
    m.clear();
    appendSprite(m, shape);
    EXPECT_LE(m.indices.size() / 6, 4096u + 2 * 64);
}

TEST(SpriteGeometry, FillAmountCoversThatShareOfTheRect) {
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        float share;
    };
    const Case cases[] = {
        {FillMethod::Horizontal, 0, 0.3f, 0.3f},  {FillMethod::Vertical, 1, 0.6f, 0.6f},
        {FillMethod::Radial360, 0, 0.125f, 0.125f}, {FillMethod::Radial360, 2, 0.25f, 0.25f},
        {FillMethod::Radial360, 1, 0.75f, 0.75f}, {FillMethod::Radial360, 3, 1.f, 1.f},
        {FillMethod::Radial180, 0, 0.5f, 0.5f},   {FillMethod::Radial90, 2, 0.5f, 0.5f},
        {FillMethod::Radial360, 0, 0.f, 0.f},
    };
    for (const Case& c : cases) {
        for (bool clockwise : {true, false}) {
            SpriteShape shape;
            shape.type = ImageType::Filled;
            shape.rect = {0, 0, 40, 40};
            shape.fillMethod = c.method;
            shape.fillOrigin = c.origin;
            shape.fillAmount = c.amount;
            shape.fillClockwise = clockwise;
            MeshBuilder m;
            appendSprite(m, shape);
            EXPECT_NEAR(meshArea(m), c.share * 1600, 0.5f)
                << "method " << int(c.method) << " origin " << c.origin << " amount " << c.amount;
        }
    }
}

TEST(SpriteGeometry, RadialFillSweepsFromItsOriginInItsDirection) {
    // Radial360 from the bottom, a quarter: clockwise fills the lower-left quadrant, anticlockwise the
    // lower-right one.
    SpriteShape shape;
    shape.type = ImageType::Filled;
    shape.fillMethod = FillMethod::Radial360;
    shape.rect = {0, 0, 2, 2};
    shape.fillAmount = 0.25f;
    for (bool clockwise : {true, false}) {
        shape.fillClockwise = clockwise;
        MeshBuilder m;
        appendSprite(m, shape);
        float minX = 9, maxX = -9, maxY = -9;
        for (const Vertex& v : m.vertices) {
            minX = std::min(minX, v.position.x);
            maxX = std::max(maxX, v.position.x);
            maxY = std::max(maxY, v.position.y);
        }
        EXPECT_FLOAT_EQ(maxY, 1.f);
        EXPECT_FLOAT_EQ(clockwise ? maxX : minX, 1.f);
        // UVs follow positions linearly: the top-left of the rect samples the picture's top-left.
        for (const Vertex& v : m.vertices) {
            EXPECT_FLOAT_EQ(v.uv.x, v.position.x / 2);
            EXPECT_FLOAT_EQ(v.uv.y, 1 - v.position.y / 2);
        }
    }
}

} // namespace
} // namespace lt
