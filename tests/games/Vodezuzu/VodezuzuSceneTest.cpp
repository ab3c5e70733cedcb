// The drag-to-target scene as shipped, in the headless harness with injected drags, a fixed seed and real
// stored preferences.
#include "tests/games/Vodezuzu/VodezuzuFixture.h"

#include "app/core/GlobalConfig.h"
#include "engine/ui/Toggle.h"

namespace vodezuzu_test {
namespace {

TEST_F(VodezuzuScene, OnlyAReleaseOverTheTargetScoresAndTheEasiestLevelPlacesBothAnew) {
    play(0);
    ASSERT_TRUE(VodezuzuGameManager::isGame);
    EXPECT_TRUE(active("GameCanvas/PanelGame"));
    EXPECT_TRUE(active("GameCanvas/PanelGame/LevelLabel/Easy"));
    EXPECT_EQ(label("GameCanvas/PanelGame/TopBar/TextGameTime"), "180");
    EXPECT_EQ(prefs->getInt("VodezuzuDifficulty", -1), 0);
    EXPECT_TRUE(apart());

    // Beside the target: nothing.
    const lt::Vec3 t = at(target());
    dropAt({t.x > 0 ? t.x - 3.2f : t.x + 3.2f, t.y, 0});
    EXPECT_EQ(gm()->Score(), 0);
    // Across the target without letting go: nothing.
    const lt::Vec3 from = at(move());
    h.pointerDown(screenOf(from));
    h.step();
    h.pointerMove(screenOf(t));
    h.step(3);
    EXPECT_EQ(gm()->Score(), 0);
    EXPECT_TRUE(gm()->IsMouseInput);
    h.pointerMove(screenOf(from));
    h.step();
    h.pointerUp(screenOf(from));
    h.step(2);
    EXPECT_EQ(gm()->Score(), 0);

    // Released over it: one point, the tints swapped at random but always one pure red and one pure blue,
    // and both placed anew, apart.
    for (int drop = 1; drop <= 6; ++drop) {
        dropAt(at(target()));
        EXPECT_EQ(gm()->Score(), drop);
        EXPECT_EQ(label("GameCanvas/PanelGame/TopBar/TextGameScore"), std::to_string(drop));
        EXPECT_TRUE(apart());
        const lt::Color a = tint(target()), b = tint(move());
        EXPECT_TRUE((a == kRed && b == kBlue) || (a == kBlue && b == kRed));
    }
}

TEST_F(VodezuzuScene, HarderLevelsWanderAndADropStaysOneScoreWhileOverlapped) {
    play(1);
    EXPECT_EQ(prefs->getInt("VodezuzuDifficulty", -1), 1);
    const lt::Vec3 start = at(target());
    h.advance(1.5);
    EXPECT_NE(at(target()), start); // on its way to a place away from the move object
    dropAt(at(target()));
    EXPECT_EQ(gm()->Score(), 1);
    // Not re-placed by the score; it still lies over the target for a while and scores no more.
    EXPECT_TRUE(target()->getComponent<VodezuzuPlayer>()->Touching());
    h.step(20);
    EXPECT_EQ(gm()->Score(), 1);
    EXPECT_FALSE(target()->getComponent<VodezuzuPlayer>()->animator);
    h.advance(6);
    EXPECT_NE(at(target()), start);
}

TEST_F(VodezuzuScene, TheHardestLevelComesFromTheChoicePanelAndAnimatesTheTarget) {
    GameStatic::GameTrainDifficulty = 3;
    open();
    h.tap(canvasPoint(540, 1590));
    h.step();
    ASSERT_TRUE(active("GameCanvas/PanelMain/PanelDifficulty"));
    EXPECT_FALSE(VodezuzuGameManager::isGame);
    shell()->BtnChooseDifficulty(2);
    h.step();
    EXPECT_TRUE(VodezuzuGameManager::isGame);
    EXPECT_EQ(prefs->getInt("VodezuzuDifficulty", -1), 2);
    EXPECT_TRUE(target()->getComponent<VodezuzuPlayer>()->animator);
    const float angle = target()->transform().localEulerAngles().z;
    h.advance(0.3);
    EXPECT_NE(target()->transform().localEulerAngles().z, angle);

    // "Play again" starts at once with the stored difficulty, whatever the course preset says.
    gm()->LoadScene(false);
    h.step(2);
    EXPECT_TRUE(VodezuzuGameManager::isGame);
    EXPECT_FALSE(active("GameCanvas/PanelMain"));
    EXPECT_TRUE(target()->getComponent<VodezuzuPlayer>()->animator);
}

TEST_F(VodezuzuScene, TheCountdownStopsUnderSettingsEndsTheGameAndKeepsTheBest) {
    prefs->setInt("VodezuzuBestScore", 1);
    play(0, 5);
    dropAt(at(target()));
    dropAt(at(target()));
    ASSERT_EQ(gm()->Score(), 2);
    shell()->BtnSettings();
    h.advance(10);
    EXPECT_TRUE(VodezuzuGameManager::isGame);
    // The panel over the move object takes the press: nothing is picked up behind it.
    const lt::Vec3 under = at(move());
    h.drag(screenOf(under), screenOf(at(target())), 0.25);
    h.step(2);
    EXPECT_FALSE(gm()->IsMouseInput);
    EXPECT_EQ(at(move()), under);
    shell()->BtnCloseSettings();
    h.advance(2);
    EXPECT_EQ(label("GameCanvas/PanelGame/TopBar/TextGameTime"), std::to_string(gm()->Timer));
    // Held when the time runs out: the release afterwards scores nothing.
    h.pointerDown(screenOf(at(move())));
    h.step();
    h.pointerMove(screenOf(at(target())));
    h.advance(4);
    EXPECT_FALSE(VodezuzuGameManager::isGame);
    h.pointerUp(screenOf(at(target())));
    h.step(3);
    EXPECT_EQ(gm()->Score(), 2);
    EXPECT_TRUE(active("GameCanvas/PanelOver"));
    EXPECT_EQ(label("GameCanvas/PanelOver/Card/TextOverScore"), "2");
    EXPECT_EQ(label("GameCanvas/PanelOver/Card/TextOverHistory"), "历史最佳：2");
    EXPECT_EQ(prefs->getInt("VodezuzuBestScore"), 2);
}

TEST_F(VodezuzuScene, NoTimeLeftEndsAtOnceAndTheMusicToggleIsInverted) {
    play(0, 0);
    h.step(2);
    EXPECT_FALSE(VodezuzuGameManager::isGame);
    EXPECT_TRUE(active("GameCanvas/PanelOver"));

    // Its toggle silences the game when on.
    auto* music = find("GameCanvas/PanelSet/Card/Music")->getComponent<lt::Toggle>();
    EXPECT_FALSE(music->isOn()); // volume 1: shown off
    shell()->Toggle_Music(true);
    EXPECT_EQ(GlobalConfig::ListenerVolume, 0.f);
    shell()->Toggle_Music(false);
    EXPECT_EQ(GlobalConfig::ListenerVolume, 1.f);
}

} // namespace
} // namespace vodezuzu_test
