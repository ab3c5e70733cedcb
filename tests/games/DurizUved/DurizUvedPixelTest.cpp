// The find-the-twin scene drawn by the GL renderer: each picture's two copies are exactly pure red and pure
// green. With LT_SHOT_DIR set, menu, play and over screens are written there to look at.
#include "tests/games/DurizUved/DurizUvedFixture.h"
#include "tests/games/GamePixelFixture.h"

namespace durizuved_test {
namespace {

class DurizUvedPixel : public lt::test::GamePixelFixture<DurizUvedScene> {
protected:
    DurizUvedPixel() : GamePixelFixture("durizuved") {}
};

TEST_F(DurizUvedPixel, CopiesArePureRedAndGreen) {
    open();
    draw("menu");
    shell()->BtnPlay();
    h.step(2);
    const lt::Image img = draw("play");
    const lt::test::Pixel red{255, 0, 0, 255}, green{0, 255, 0, 255};
    // Inside each button both copies show in exactly pure red and pure green (edges blend, fills do not).
    for (HFPre* p : gm()->Buttons()) {
        const auto c = lt::rectTransformOf(p->object()).worldCorners();
        int reds = 0, greens = 0;
        for (int y = int(c[0].y); y < int(c[2].y); y += 2)
            for (int x = int(c[0].x); x < int(c[2].x); x += 2) {
                const lt::test::Pixel px = lt::test::pixelAt(img, x, y);
                reds += px == red;
                greens += px == green;
            }
        EXPECT_GT(reds, 300) << p->object().name();
        EXPECT_GT(greens, 300) << p->object().name();
    }
    for (int i = 0; i < 10; ++i) tapButton(button(false));
    ASSERT_TRUE(active("GameCanvas/PanelOver"));
    draw("over");
}

} // namespace
} // namespace durizuved_test
