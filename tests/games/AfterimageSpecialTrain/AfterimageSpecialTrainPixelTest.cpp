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
    const lt::test::Pixel ground = lt::test::pixelAt(shown, 20, 1200);
    EXPECT_NE(lt::test::pixelAt(shown, x, y), ground); // a picture in the middle cell
    h.advance(5.1);
    const lt::Image hidden = draw("hidden");
    EXPECT_EQ(lt::test::pixelAt(hidden, x, y), ground);
    h.advance(90);
    ASSERT_TRUE(active("GameCanvas/PanelOver"));
    draw("over");
}

} // namespace
} // namespace afterimagespecialtrain_test
