// The whack-a-mole scene played through the pointer in the headless harness, with a fixed seed.
#include "tests/games/WhackMole/WhackMoleFixture.h"

namespace WhackMole::test {
namespace {

using Fixture = WhackMoleFixture;
const std::string kScore = "GameCanvas/PanelGame/TopBar/TextGameScore";

TEST_F(Fixture, GoodAndWrongTapsScoreOnceAfterTheFadeAndTheTimeOutEndsWithTheBest) {
    prefs->setInt("WhackMoleLevelDropdown", 3); // the bonus of map 3 is 7
    startGame();
    EXPECT_TRUE(active("GameCanvas/PanelGame/Field/Map3"));
    EXPECT_FALSE(active("GameCanvas/PanelGame/Field/Map0"));
    EXPECT_EQ(game()->Score, 100);
    EXPECT_EQ(game()->Timer, 60);

    // During its fade-in a picture cannot be tapped.
    WhackMole_Item* fading = nullptr;
    for (int i = 0; i < 600 && !fading; ++i) {
        for (WhackMole_Item* item : holes())
            if (item->Fading() && !item->Tappable()) fading = item;
        if (!fading) h.step();
    }
    ASSERT_TRUE(fading);
    h.tap(at(*fading));
    EXPECT_EQ(game()->Score, 100);

    WhackMole_Item* good = waitForPicture(true);
    ASSERT_TRUE(good);
    h.tap(at(*good));
    h.step();
    EXPECT_EQ(game()->Score, 109); // AddScore 2 + bonus 7
    EXPECT_EQ(label(kScore), "109");
    EXPECT_TRUE(good->Hit());
    h.tap(at(*good)); // once only
    EXPECT_EQ(game()->Score, 109);
    h.advance(0.3); // the hammer came down: the hit mark shows
    EXPECT_TRUE(good->object().find("HitMark")->activeSelf());

    WhackMole_Item* wrong = waitForPicture(false);
    ASSERT_TRUE(wrong);
    h.tap(at(*wrong));
    EXPECT_EQ(game()->Score, 100);

    h.advance(61);
    EXPECT_FALSE(game()->IsStartGame);
    EXPECT_TRUE(active("GameCanvas/PanelOver"));
    EXPECT_EQ(label("GameCanvas/PanelOver/Card/TextOverScore"), std::to_string(game()->Score));
    EXPECT_EQ(prefs->getInt("WhackMolehistory", 0), game()->Score);
    EXPECT_EQ(label("GameCanvas/PanelOver/Card/TextOverHistory"), "历史最佳：" + std::to_string(game()->Score));
}

TEST_F(Fixture, AWrongTapAtLowScoreEndsAtZeroAndNothingScoresAfterwards) {
    startGame();
    game()->Score = 5;
    WhackMole_Item* wrong = waitForPicture(false);
    ASSERT_TRUE(wrong);
    h.tap(at(*wrong));
    EXPECT_EQ(game()->Score, 0);
    EXPECT_EQ(label(kScore), "0");
    EXPECT_FALSE(game()->IsStartGame);
    EXPECT_TRUE(active("GameCanvas/PanelOver"));
    game()->UpdateScore(true);
    EXPECT_EQ(game()->Score, 0);
}

TEST_F(Fixture, SettingsStopTheClockAndTakeTapsMeantForHolesBehindThem) {
    startGame();
    h.advance(2.0);
    const int left = game()->Timer;
    WhackMole_Item* good = waitForPicture(true);
    ASSERT_TRUE(good);
    shell()->BtnSettings();
    h.step();
    const int score = game()->Score;
    h.tap(at(*good));
    EXPECT_EQ(game()->Score, score);
    EXPECT_FALSE(good->Hit());
    h.advance(10);
    EXPECT_LE(left - game()->Timer, 1);
}

TEST_F(Fixture, StoredChoicesOutOfRangeFallBackAndTheChosenDifficultyStaysForTheRestart) {
    prefs->setInt("WhackMoleLevelDropdown", 9);
    prefs->setInt("WhackMoleSkinDropdown", 7);
    GameStatic::GameTrainDifficulty = 3;
    open();
    h.tap(canvasPoint(540, 1590));
    h.step();
    ASSERT_TRUE(active("GameCanvas/PanelMain/PanelDifficulty"));
    h.tap(canvasPoint(540, 1170 + 240)); // 困难
    h.step();
    ASSERT_TRUE(game()->IsStartGame);
    EXPECT_EQ(game()->ClickWaitTime, 0.9f);
    EXPECT_EQ(prefs->getInt("WhackMoleDifficultyDropdown", -1), 2);
    // The dropdowns show a value within their options, so the maps and skins in use are in range.
    EXPECT_TRUE(active("GameCanvas/PanelGame/Field/Map3"));
    ASSERT_TRUE(game()->ChosenSkin());
    game()->InitGame(9); // an out-of-range difficulty is never an index past the list
    // A direct restart plays the chosen difficulty, not the preset.
    game()->LoadScene(false);
    h.step(3);
    EXPECT_TRUE(game()->IsStartGame);
    EXPECT_EQ(game()->ClickWaitTime, 0.9f);
}

} // namespace
} // namespace WhackMole::test
