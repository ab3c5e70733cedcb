// The drag-to-target scene drawn by the GL renderer: target and move object are exactly pure red and pure
// blue. With LT_SHOT_DIR set, menu, play and over screens are written there to look at.
#include "tests/games/GamePixelFixture.h"
#include "tests/games/Vodezuzu/VodezuzuFixture.h"

namespace vodezuzu_test {
namespace {

class VodezuzuPixel : public lt::test::GamePixelFixture<VodezuzuScene> {
protected:
    VodezuzuPixel() : GamePixelFixture("vodezuzu") {}
};

TEST_F(VodezuzuPixel, TargetAndMoveObjectArePureRedAndBlue) {
    GameStatic::GameTrainDifficulty = 0;
    open();
    draw("menu");
    gm()->Timer = 3;
    h.tap(canvasPoint(540, 1590));
    h.step();
    for (int drop = 0; drop < 3; ++drop) {
        const lt::Image img = draw("play");
        // The middle of each picture is filled (the silhouettes are solid at their centres).
        const lt::test::Pixel want[2] = {{255, 0, 0, 255}, {0, 0, 255, 255}};
        const lt::test::Pixel t = pixel(img, at(target())), m = pixel(img, at(move()));
        EXPECT_TRUE((t == want[0] && m == want[1]) || (t == want[1] && m == want[0])) << drop;
        dropAt(at(target()));
    }
    h.advance(3.5);
    ASSERT_TRUE(active("GameCanvas/PanelOver"));
    draw("over");
}

} // namespace
} // namespace vodezuzu_test
