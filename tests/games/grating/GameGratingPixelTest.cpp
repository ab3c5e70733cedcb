// A 2D world game (merge fruit) and the 3D game (the ball tower) drawn by the GL renderer in play: the
// grating shows as exact black and white bars wherever no game object covers it, it moves, and the game
// objects keep their exact stimulus colours over it. With LT_SHOT_DIR set, the play views are written there.
#include "games/BallRescue/BallRescueGamePlay.h"
#include "games/FuseCompound/FuseComFruit.h"
#include "games/FuseCompound/FuseComFruitManager.h"
#include "tests/games/GamePixelFixture.h"
#include "tests/games/grating/GameGratingScenes.h"

namespace grating_test {
namespace {

using lt::test::Pixel;

constexpr Pixel kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255};
constexpr Pixel kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};

/// The pixels of a horizontal run of the reference canvas (origin top-left).
std::vector<Pixel> Row(const lt::Image& img, float x0, float x1, float yFromTop) {
    std::vector<Pixel> row;
    for (int x = int(x0); x < int(x1); ++x) row.push_back(lt::test::pixelAt(img, x, int(2340.f - yFromTop)));
    return row;
}

/// A run of the grating's bars: nearly every pixel exactly black or white (edges blend), both present.
void ExpectBars(const std::vector<Pixel>& row, const char* where) {
    int black = 0, white = 0;
    for (const Pixel& p : row) {
        black += p == kBlack;
        white += p == kWhite;
    }
    EXPECT_GT(black, int(row.size()) / 4) << where;
    EXPECT_GT(white, int(row.size()) / 4) << where;
    EXPECT_GE(black + white, int(row.size()) * 8 / 10) << where;
}

struct FuseCompoundScene : GameSceneWithGrating {
    FuseCompoundScene()
        : GameSceneWithGrating({"FuseCompound", "Assets/HotUpdateAsset/FusedVision/Fuse_0/FuseCompound/FuseCompound.scene"}) {}
};
struct BallRescueScene : GameSceneWithGrating {
    BallRescueScene()
        : GameSceneWithGrating({"BallRescue", "Assets/HotUpdateAsset/Stereoscopic/Ster_0/BallRescue/BallRescue.scene"}) {}
};

class FuseCompoundOverGrating : public lt::test::GamePixelFixture<FuseCompoundScene> {
protected:
    FuseCompoundOverGrating() : GamePixelFixture("grating_fusecompound") {}
};

class BallRescueOverGrating : public lt::test::GamePixelFixture<BallRescueScene> {
protected:
    BallRescueOverGrating() : GamePixelFixture("grating_ballrescue") {}
};

TEST_F(FuseCompoundOverGrating, TheFruitsLieOnTheMovingGrating) {
    GameStatic::IsGameMain = false; // straight into play
    open();
    auto* fruits = find("FuseCom")->getComponent<CompoundBigWatermelon::FuseComFruitManager>();
    h.advance(0.6);
    ASSERT_TRUE(fruits->CurFruit());
    const lt::Image first = draw("play");
    // The open field between the walls, below the held fruit.
    const std::vector<Pixel> row = Row(first, 300, 780, 1300);
    ExpectBars(row, "the field");
    // The fruit being held keeps its pure tint over the bars.
    const lt::Vec3 held = fruits->CurFruit()->transform().position();
    const Pixel px = pixel(first, held);
    EXPECT_TRUE(px == kRed || px == kBlue) << px[0] << "," << px[1] << "," << px[2];

    h.advance(0.05); // 30 units: the bars have moved
    const lt::Image later = draw("play_later");
    EXPECT_NE(Row(later, 300, 780, 1300), row);
}

TEST_F(BallRescueOverGrating, TheTowerTurnsInFrontOfTheMovingGrating) {
    GameStatic::IsGameMain = false;
    open();
    h.advance(0.5);
    ASSERT_TRUE(BallRescueGamePlay::Instance);
    const lt::Image first = draw("play");
    // Above the tower, under the score.
    const std::vector<Pixel> row = Row(first, 40, 440, 700);
    ExpectBars(row, "above the tower");
    // The tower itself hides the grating where it stands.
    const std::vector<Pixel> tower = Row(first, 530, 550, 1600);
    for (const Pixel& p : tower) EXPECT_FALSE(p == kBlack || p == kWhite);

    h.advance(0.05);
    EXPECT_NE(Row(draw("play_later"), 40, 440, 700), row);
}

} // namespace
} // namespace grating_test
