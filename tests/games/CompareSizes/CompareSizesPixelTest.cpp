// The compare-size scene drawn by the GL renderer. With LT_SHOT_DIR set, the menu, play, settings and over
// screens are written there as PNG files to look at.
#include "tests/games/GamePixelFixture.h"
#include "tests/games/CompareSizes/CompareSizesFixture.h"

namespace CompareSizes::test {
namespace {

class CompareSizesPixelTest : public lt::test::GamePixelFixture<CompareSizesFixture> {
protected:
    CompareSizesPixelTest() : GamePixelFixture("comparesizes") {}
};

TEST_F(CompareSizesPixelTest, TilesAndSlotsAreDrawnWhereThePointerFindsThem) {
    open();
    draw("menu");
    startGame();
    dragTo(tile(game()->TargetOrder[1]), at(*slot(1)));
    const lt::Image img = draw("play");
    // A free tile's face is the tile blue, an empty slot the warm slot colour.
    const lt::Vec2 t = at(*tile(game()->TargetOrder[0]));
    const lt::Vec2 s = at(*slot(0));
    const lt::test::Pixel tp = lt::test::pixelAt(img, int(t.x) - 50, int(t.y) - 50);
    const lt::test::Pixel sp = lt::test::pixelAt(img, int(s.x) - 50, int(s.y) - 50);
    EXPECT_GT(tp[2], tp[0] + 60) << ::testing::PrintToString(tp);
    EXPECT_GT(sp[0], sp[2] + 20) << ::testing::PrintToString(sp);
    shell()->BtnSettings();
    draw("settings");
    shell()->BtnCloseSettings();
    h.advance(31.0);
    ASSERT_TRUE(game()->Over());
    draw("over");
}

} // namespace
} // namespace CompareSizes::test
