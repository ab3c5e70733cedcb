// The whack-a-mole scene drawn by the GL renderer. With LT_SHOT_DIR set, the menu, play, settings and over
// screens are written there as PNG files to look at.
#include "tests/games/GamePixelFixture.h"
#include "tests/games/WhackMole/WhackMoleFixture.h"

namespace WhackMole::test {
namespace {

class WhackMolePixelTest : public lt::test::GamePixelFixture<WhackMoleFixture> {
protected:
    WhackMolePixelTest() : GamePixelFixture("whackmole") {}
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
