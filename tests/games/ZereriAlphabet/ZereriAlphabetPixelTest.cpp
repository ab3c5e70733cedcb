// The letter scene drawn by the GL renderer. With LT_SHOT_DIR set, the menu, play, settings and over
// screens are written there as PNG files to look at.
#include "tests/games/GamePixelFixture.h"
#include "tests/games/ZereriAlphabet/ZereriAlphabetFixture.h"

namespace ZereriAlphabet::test {
namespace {

class ZereriAlphabetPixelTest : public lt::test::GamePixelFixture<ZereriAlphabetFixture> {
protected:
    ZereriAlphabetPixelTest() : GamePixelFixture("zererialphabet") {}
};

TEST_F(ZereriAlphabetPixelTest, TheTongueIsDrawnFromTheMouthToItsTip) {
    open();
    draw("menu");
    h.tap(canvasPoint(540, 1590));
    h.advance(6.0);
    h.tap(screenOf({2.f, 3.f, 0}));
    h.advance(0.8);
    ASSERT_TRUE(tongue()->shooting || tongue()->returning);
    const lt::Image img = draw("play");
    // Half way along the tongue: its own colour, not the sky behind.
    const lt::Vec3 mid = (tongue()->line[0] + tongue()->line[1]) * 0.5f;
    const lt::Vec2 s = screenOf(mid);
    const lt::test::Pixel p = lt::test::pixelAt(img, int(s.x), int(s.y));
    EXPECT_GT(p[0], p[2] + 40) << ::testing::PrintToString(p);
    game()->BtnPause(true);
    draw("settings");
    game()->BtnPause(false);
    for (int i = 0; i < 3; ++i) catchLetter(false);
    ASSERT_TRUE(game()->Over());
    draw("over");
}

} // namespace
} // namespace ZereriAlphabet::test
