// The afterimage drill as shipped, in the headless harness with real stored preferences.
#include "tests/games/AfterimageEnhancement/AfterimageEnhancementFixture.h"

namespace afterimageenhancement_test {
namespace {

TEST_F(AfterimageEnhancementScene, GroupsFollowSlotBySlotFromTheStoredRoundUntilTheTimeIsUp) {
    prefs->setInt("AERound", 3);
    open();
    ASSERT_TRUE(active("GameCanvas/PanelMain"));
    EXPECT_FALSE(gm()->Playing());
    h.tap(canvasPoint(540, 1590)); // start
    h.step();
    ASSERT_TRUE(gm()->Playing());
    EXPECT_FALSE(active("GameCanvas/PanelMain/PanelIntro"));
    // Lit 4 s, then black 2 s, then the next slot.
    EXPECT_EQ(lit(), 0);
    EXPECT_EQ(gm()->Imgs[0].get()->sprite, gm()->Skins[3].Sprites[0]);
    EXPECT_FALSE(active("DrillCanvas/BlackMask"));
    h.advance(4.05);
    EXPECT_TRUE(active("DrillCanvas/BlackMask"));
    h.advance(2.0);
    EXPECT_FALSE(active("DrillCanvas/BlackMask"));
    EXPECT_EQ(lit(), 1);
    h.advance(12.0);
    // Group 3's three pictures done: the stored round wrapped to 0, and group 0 began.
    EXPECT_EQ(prefs->getInt("AERound"), 0);
    EXPECT_EQ(lit(), 0);
    EXPECT_EQ(gm()->Imgs[0].get()->sprite, gm()->Skins[0].Sprites[0]);

    // Settings freeze the clock and the sequence.
    const float t = gm()->PlayTime();
    const auto shown = gm()->Shown().size();
    shell()->BtnSettings();
    h.advance(30);
    EXPECT_EQ(gm()->PlayTime(), t);
    EXPECT_EQ(gm()->Shown().size(), shown);
    shell()->BtnCloseSettings();

    h.advance(120);
    EXPECT_FALSE(gm()->Playing());
    EXPECT_TRUE(active("GameCanvas/PanelOver"));
    // A picture every 6 s from 0: the check at 120 s shows none (20 pictures, the last at 114 s).
    EXPECT_EQ(gm()->Shown().size(), 20u);
    EXPECT_EQ(gm()->Shown()[3], (std::pair<int, int>{0, 0}));
    // 20 pictures from group 3 slot 0: 6 full groups and two more: next is group (3 + 6) % 4 = 1, slot 2.
    EXPECT_EQ(prefs->getInt("AERound"), 1);
}

TEST_F(AfterimageEnhancementScene, AStoredRoundPastTheGroupsWrapsAndPlayAgainStartsAtOnce) {
    prefs->setInt("AERound", 9);
    open();
    gm()->StartGame();
    h.step();
    EXPECT_EQ(gm()->Shown().front().first, 1); // 9 of 4 groups
    gm()->LoadScene(false);
    h.step(2);
    EXPECT_TRUE(gm()->Playing());
    EXPECT_FALSE(active("GameCanvas/PanelMain"));
}

TEST_F(AfterimageEnhancementScene, TheVRSceneStartsByItselfAndRestartsFourSecondsAfterTheEnd) {
    ASSERT_TRUE(h.engine().loadSceneNow("AfterimageEnhancementVR"));
    h.step(2);
    ASSERT_TRUE(gm()->Playing()); // no menu, although IsGameMain is true
    EXPECT_FALSE(active("GameCanvas/PanelMain"));
    h.advance(120.1);
    ASSERT_FALSE(gm()->Playing());
    EXPECT_TRUE(active("GameCanvas/PanelOver"));
    h.advance(3.8);
    EXPECT_TRUE(active("GameCanvas/PanelOver"));
    h.advance(0.4);
    h.step(2);
    EXPECT_EQ(h.engine().activeScene().name(), "AfterimageEnhancementVR");
    EXPECT_TRUE(gm()->Playing());
    EXPECT_FALSE(active("GameCanvas/PanelOver"));
}

} // namespace
} // namespace afterimageenhancement_test
