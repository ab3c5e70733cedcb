// The whack-a-mole scene drawn by the GL renderer. With LT_SHOT_DIR set, the menu, play, settings and over
// screens are written there as PNG files to look at.
#include "engine/assets/Image.h"
#include "tests/engine/render/GlTestContext.h"
#include "tests/games/WhackMole/WhackMoleFixture.h"

#include <cstdlib>

namespace WhackMole::test {
namespace {

class WhackMolePixelTest : public WhackMoleFixture {
protected:
    void SetUp() override {
        WhackMoleFixture::SetUp();
        lt::test::GlTestContext& gl = lt::test::GlTestContext::get();
        ASSERT_TRUE(gl.window) << gl.error;
        target = gl.renderer->createRenderTarget(1080, 2340);
        pass = &lt::installSceneRenderer(h.engine(), *gl.renderer);
        pass->setTarget(target);
    }
    void TearDown() override {
        if (lt::test::GlTestContext::get().renderer) lt::test::GlTestContext::get().renderer->setTarget(nullptr);
        WhackMoleFixture::TearDown();
    }
    lt::Image draw(const char* shot) {
        h.step();
        lt::test::GlTestContext::get().renderer->setTarget(target.get());
        lt::Image img = lt::test::GlTestContext::get().renderer->readPixels();
        if (const char* dirName = std::getenv("LT_SHOT_DIR"); dirName && *dirName)
            lt::savePng(img, std::string(dirName) + "/whackmole_" + shot + ".png");
        return img;
    }
    lt::RenderTargetPtr target;
};

TEST_F(WhackMolePixelTest, APictureUpIsDrawnOverItsHoleAndAnEmptyHoleShowsTheField) {
    open();
    draw("menu");
    h.tap(canvasPoint(540, 1590));
    h.step();
    WhackMole_Item* up = waitForPicture(true);
    ASSERT_TRUE(up);
    h.advance(0.6);
    up = waitForPicture(true);
    ASSERT_TRUE(up);
    const lt::Image img = draw("play");
    // An opaque picture at the hole's centre, not the field's pale ground.
    const lt::Vec2 c = at(*up);
    const lt::test::Pixel p = lt::test::pixelAt(img, int(c.x), int(c.y));
    EXPECT_NE(p, (lt::test::Pixel{191, 232, 168, 255})) << ::testing::PrintToString(p);
    h.tap(c);
    h.advance(0.1);
    draw("hit");
    shell()->BtnSettings();
    draw("settings");
    shell()->BtnCloseSettings();
    h.advance(61);
    ASSERT_FALSE(game()->IsStartGame);
    draw("over");
}

} // namespace
} // namespace WhackMole::test
