// The merge-fruit scene drawn by the GL renderer: the fruits are exactly pure red and pure blue. With
// LT_SHOT_DIR set, the menu, play, settings and over screens are also written there as PNG files to look at.
#include "engine/assets/Image.h"
#include "tests/engine/render/GlTestContext.h"
#include "tests/games/FuseCompound/FuseCompoundFixture.h"

#include <cstdlib>

namespace CompoundBigWatermelon::test {
namespace {

using K = FuseComFruitSeriesType;

class FuseCompoundPixelTest : public FuseCompoundFixture {
protected:
    void SetUp() override {
        FuseCompoundFixture::SetUp();
        lt::test::GlTestContext& gl = lt::test::GlTestContext::get();
        ASSERT_TRUE(gl.window) << gl.error;
        target = gl.renderer->createRenderTarget(1080, 2340);
        pass = &lt::installSceneRenderer(h.engine(), *gl.renderer);
        pass->setTarget(target);
    }
    void TearDown() override {
        if (lt::test::GlTestContext::get().renderer) lt::test::GlTestContext::get().renderer->setTarget(nullptr);
        FuseCompoundFixture::TearDown();
    }
    lt::Image draw(const char* shot) {
        h.step();
        lt::test::GlTestContext::get().renderer->setTarget(target.get());
        lt::Image img = lt::test::GlTestContext::get().renderer->readPixels();
        if (const char* dirName = std::getenv("LT_SHOT_DIR"); dirName && *dirName)
            lt::savePng(img, std::string(dirName) + "/fusecompound_" + shot + ".png");
        return img;
    }
    lt::test::Pixel at(const lt::Image& img, lt::Vec2 world) {
        const lt::Vec2 s = screenOf({world, 0});
        return lt::test::pixelAt(img, int(s.x), int(s.y));
    }
    lt::RenderTargetPtr target;
};

TEST_F(FuseCompoundPixelTest, FruitsArePureRedAndPureBlue) {
    open();
    draw("menu");
    startGame();
    place(K::Orange, {-1.2f, -7.9f});
    place(K::Lemon, {0.6f, -7.7f});
    place(K::Pineapple, {0.4f, -5.0f});
    h.advance(1.0);
    const lt::Image img = draw("play");
    // Centres of the fruits as they lie now.
    for (FuseComFruit* f : fruits()->Fruits()) {
        const lt::Vec3 p = f->transform().position();
        const lt::test::Pixel px = at(img, {p.x, p.y});
        const lt::test::Pixel want = int(f->FruitType()) % 2 ? lt::test::Pixel{0, 0, 255, 255} : lt::test::Pixel{255, 0, 0, 255};
        EXPECT_EQ(px, want) << kFruitNames[std::size_t(f->FruitType())] << " at " << p.x << "," << p.y;
    }
    shell()->BtnSettings();
    draw("settings");
    shell()->BtnCloseSettings();
    fruitOnTheWarningLine();
    h.advance(3.5);
    ASSERT_TRUE(game()->GameOver());
    draw("over");
}

} // namespace
} // namespace CompoundBigWatermelon::test
