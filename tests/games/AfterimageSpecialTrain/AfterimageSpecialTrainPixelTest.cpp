// The afterimage special drill drawn by the GL renderer. With LT_SHOT_DIR set, menu, play and over screens
// are written there to look at.
#include "tests/games/AfterimageSpecialTrain/AfterimageSpecialTrainFixture.h"
#include "tests/games/GamePixelFixture.h"

namespace afterimagespecialtrain_test {
namespace {

class AfterimageSpecialTrainPixel : public lt::test::GamePixelFixture<AfterimageSpecialTrainScene> {
protected:
    AfterimageSpecialTrainPixel() : GamePixelFixture("afterimagespecialtrain") {}
};

TEST_F(AfterimageSpecialTrainPixel, TheGridShowsItsPicturesAndHidesThemBetween) {
    open();
    draw("menu");
    gm()->OnPlayButtonOnClick();
    draw("intro");
    gm()->BtnIntroStart();
    untilPlaying();
    const lt::Image shown = draw("play");
    lt::SceneObject* cell = gm()->Grid()->child(4);
    const auto c = lt::rectTransformOf(*cell).worldCorners();
    const int x = int((c[0].x + c[2].x) / 2), y = int((c[0].y + c[2].y) / 2);
    // Where no picture is shown, the course grating (black and white bars in tests) is the ground.
    const auto groundAcross = [&](const lt::Image& img) {
        int bars = 0;
        for (int dx = -20; dx <= 20; ++dx) {
            const lt::test::Pixel p = lt::test::pixelAt(img, x + dx, y);
            bars += p == lt::test::Pixel{0, 0, 0, 255} || p == lt::test::Pixel{255, 255, 255, 255};
        }
        return bars >= 33;
    };
    EXPECT_FALSE(groundAcross(shown)); // a picture in the middle cell
    h.advance(5.1);
    const lt::Image hidden = draw("hidden");
    EXPECT_TRUE(groundAcross(hidden));
    h.advance(90);
    ASSERT_TRUE(active("GameCanvas/PanelOver"));
    draw("over");
}

} // namespace
} // namespace afterimagespecialtrain_test
