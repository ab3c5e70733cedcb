/*
 * Checks the counters and target sizes of a renderer that produces no pixels, through one complete
 * frame.
 */
#include "engine/render/NullRenderer.h"

#include <gtest/gtest.h>

namespace lt {
namespace {

TEST(NullRenderer, CountsWhatItWouldDrawAndTracksTargetSizes) {
    NullRenderer r({450, 975});
    auto a = std::make_shared<Texture>(Image(1, 1));
    DrawList list;
    Vertex v[4];
    const std::uint32_t quad[6] = {0, 1, 2, 0, 2, 3};
    list.addMesh(Material::textured(a), {}, v, quad);
    list.addMesh(Material{}, {}, v, quad);
    r.beginFrame();
    EXPECT_EQ(r.targetSize(), IVec2(450, 975));
    RenderTargetPtr t = r.createRenderTarget(1080, 2340);
    r.setTarget(t.get());
    EXPECT_EQ(r.targetSize(), IVec2(1080, 2340));
    EXPECT_EQ(t->texture()->width(), 1080);
    r.clear(Color::black());
    r.draw(list); // finishes the list itself
    r.present();
    // The two quads differ in texture, so they cannot merge; at two triangles each they give four.
    EXPECT_EQ(r.stats().batches, 2u);
    EXPECT_EQ(r.stats().triangles, 4u);
    EXPECT_EQ(r.stats().frames, 1u);
    // Reading back yields an empty image even with a target set, so pixel checks need the GL
    // renderer.
    EXPECT_TRUE(r.readPixels().empty());
}

} // namespace
} // namespace lt
