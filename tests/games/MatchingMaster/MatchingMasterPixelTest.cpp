// The matching scene drawn by the GL renderer: the sample and the board are exactly pure red and pure
// blue, one each. With LT_SHOT_DIR set, the menu, play, settings and over screens are written there.
#include "engine/assets/Image.h"
#include "tests/engine/render/GlTestContext.h"
#include "tests/games/MatchingMaster/MatchingMasterFixture.h"

#include <cstdlib>

namespace MatchingMaster::test {
namespace {

// Checks the real drawn colours of the board. SetUp attaches a 1080 by 2340 render target to the
// scene renderer, draw steps one frame and reads that target back, and centre picks the pixel in
// the middle of an object. The test walks from menu to board, compares pixels there, then plays to
// the over screen so that each stage can also be saved as a picture.
class MatchingMasterPixelTest : public MatchingMasterFixture {
protected:
    void SetUp() override {
        MatchingMasterFixture::SetUp();
        lt::test::GlTestContext& gl = lt::test::GlTestContext::get();
        ASSERT_TRUE(gl.window) << gl.error;
        target = gl.renderer->createRenderTarget(1080, 2340);
        pass = &lt::installSceneRenderer(h.engine(), *gl.renderer);
        pass->setTarget(target);
    }
    void TearDown() override {
        // The renderer is not owned by the fixture, so it must drop the target before the fixture
        // releases it. The null check matters because TearDown also runs when SetUp stopped at its
        // window assertion.
        if (lt::test::GlTestContext::get().renderer) lt::test::GlTestContext::get().renderer->setTarget(nullptr);
        MatchingMasterFixture::TearDown();
    }
    lt::Image draw(const char* shot) {
        h.step();
        // Bound again after the step, so the read takes its pixels from this target.
        lt::test::GlTestContext::get().renderer->setTarget(target.get());
        lt::Image img = lt::test::GlTestContext::get().renderer->readPixels();
        if (const char* dirName = std::getenv("LT_SHOT_DIR"); dirName && *dirName)
            lt::savePng(img, std::string(dirName) + "/matchingmaster_" + shot + ".png");
        return img;
    }
    lt::test::Pixel centre(const lt::Image& img, lt::SceneObject& o) {
        const lt::Vec2 p = at(o);
        return lt::test::pixelAt(img, int(p.x), int(p.y));
    }
    lt::RenderTargetPtr target;
};

TEST_F(MatchingMasterPixelTest, SampleAndBoardArePureRedAndPureBlue) {
    open();
    draw("menu");
    h.tap(canvasPoint(540, 1590));
    waitForBoard();
    const lt::Image img = draw("play");
    const lt::test::Pixel red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    const lt::test::Pixel sample = centre(img, *find("GameCanvas/PanelGame/SampleCard/Sample"));
    ASSERT_TRUE(sample == red || sample == blue) << ::testing::PrintToString(sample);
    const lt::test::Pixel other = sample == red ? blue : red;
    EXPECT_EQ(centre(img, *find("GameCanvas/PanelGame/SampleCard/Cycle")), sample);
    // Matching or not, each picture has the colour the sample lacks, so colour does not tell a
    // match.
    for (auto& [pic, match] : game()->Pictures()) EXPECT_EQ(centre(img, *pic.get()), other) << pic.get()->name();
    shell()->BtnSettings();
    draw("settings");
    shell()->BtnCloseSettings();
    for (lt::SceneObject* p : pictures(true)) tap(p);
    ASSERT_TRUE(game()->Over());
    draw("over");
}

} // namespace
} // namespace MatchingMaster::test
