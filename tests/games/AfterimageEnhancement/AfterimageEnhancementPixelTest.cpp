// The afterimage drill drawn by the GL renderer: a lit picture, then the whole screen black but the
// settings button. With LT_SHOT_DIR set, menu, play, dark and over screens are written there to look at.
#include "tests/games/AfterimageEnhancement/AfterimageEnhancementFixture.h"
#include "tests/games/GamePixelFixture.h"

namespace afterimageenhancement_test {
namespace {

class AfterimageEnhancementPixel : public lt::test::GamePixelFixture<AfterimageEnhancementScene> {
protected:
    AfterimageEnhancementPixel() : GamePixelFixture("afterimageenhancement") {}
};

TEST_F(AfterimageEnhancementPixel, LitPictureThenBlack) {
    open();
    draw("menu");
    gm()->StartGame();
    h.step();
    draw("play");
    h.advance(4.1);
    const lt::Image dark = draw("dark");
    const lt::test::Pixel black{0, 0, 0, 255};
    EXPECT_EQ(canvasPixel(dark, 540, 1170), black);
    EXPECT_EQ(canvasPixel(dark, 100, 2000), black);
    EXPECT_NE(canvasPixel(dark, 952, 410), black); // the settings button stays in sight
    h.advance(120);
    ASSERT_TRUE(active("GameCanvas/PanelOver"));
    draw("over");
}

} // namespace
} // namespace afterimageenhancement_test
