#include "games/AllCutFruitFruit/AllCutFruitFruitRules.h"

#include <gtest/gtest.h>

namespace AllCutFruitFruit::Rules {
namespace {

TEST(AllCutFruitFruitRules, CutScoreCountdownLabelAndLives) {
    EXPECT_EQ(CutScore(0), 1);
    EXPECT_EQ(CutScore(2), 3);
    struct Case { float left; int shown; };
    for (const Case c : {Case{60.f, 60}, Case{59.01f, 60}, Case{0.2f, 1}, Case{0.f, 0}, Case{-0.3f, 0}})
        EXPECT_EQ(SecondsShown(c.left), c.shown) << c.left;
    // Lives left minus one: 2 shows three icons, each miss one fewer; below 0 the lives are gone.
    for (int hp = 2; hp >= -1; --hp) {
        int shown = 0;
        for (int i = 0; i < 3; ++i) shown += LifeIconShown(hp, i);
        EXPECT_EQ(shown, hp + 1);
        EXPECT_EQ(LivesGone(hp), hp < 0);
    }
}

TEST(AllCutFruitFruitRules, MotionIsPerSecondAtTheSixtyFramePace) {
    // Speed × 10 per 1/60 s: one second covers the same ground at 30, 60 or 144 frames per second.
    EXPECT_FLOAT_EQ(Step(0.004f, 1.f / 60.f), 0.04f);
    for (int fps : {30, 60, 144}) {
        float x = 0;
        for (int i = 0; i < fps; ++i) x += Step(0.005f, 1.f / float(fps));
        EXPECT_NEAR(x, 3.f, 1e-4f) << fps;
    }
}

TEST(AllCutFruitFruitRules, TintOnlyInAllScenesAndExactlyRedOrBlue) {
    EXPECT_TRUE(Tinted("AllCutFruitFruit"));
    EXPECT_FALSE(Tinted("CutFruit"));
    EXPECT_FALSE(Tinted("allcut")); // the name is matched as written
    EXPECT_EQ(TintFor(0.f), lt::Color(1, 0, 0, 1));
    EXPECT_EQ(TintFor(0.49f), lt::Color(1, 0, 0, 1));
    EXPECT_EQ(TintFor(0.5f), lt::Color(0, 0, 1, 1));
    EXPECT_EQ(TintFor(1.f), lt::Color(0, 0, 1, 1));
}

TEST(AllCutFruitFruitRules, DirectStartTakesTheCourseDifficultyElseTheStoredOne) {
    struct Case { int course, stored, used; };
    for (const Case c : {Case{0, 2, 0}, Case{2, 0, 2}, Case{3, 1, 1}, Case{5, 2, 2}, Case{-1, 1, 1}, Case{3, 9, 2}})
        EXPECT_EQ(StartDifficulty(c.course, c.stored), c.used) << c.course << " " << c.stored;
}

} // namespace
} // namespace AllCutFruitFruit::Rules
