// The matching scene played through the pointer in the headless harness, with a fixed seed.
#include "games/common/GameResets.h"
#include "tests/games/MatchingMaster/MatchingMasterFixture.h"

namespace MatchingMaster::test {
namespace {

using Fixture = MatchingMasterFixture;
// Plays whole rounds by tapping and checks what the player sees against the manager's static level
// and score. Those statics carry a run from board to board, so a test can set them before the
// scene opens to start in the middle of a run. The first three tests go through the over panel to
// the next board, and the last follows the cycling sample picture and the reset on leaving.
const std::string kScore = "GameCanvas/PanelGame/TopBar/TextGameScore";
const std::string kTitle = "GameCanvas/PanelGame/TopBar/TextGameTitle";

TEST_F(Fixture, ALevelIsWonByFindingEveryMatchAndTheNextBoardKeepsTheScore) {
    startGame();
    EXPECT_EQ(label(kTitle), "第1关");
    EXPECT_EQ(label(kScore), "10");
    EXPECT_EQ(game()->NumberOfObjects(), 5);
    EXPECT_EQ(game()->Pictures().size(), 5u);
    // Boards are drawn at random: deal again (as a restart does) until one has two matches.
    while (game()->TrueImages() < 2) {
        // Dealing again this way leaves the level alone, as the title check after the loop
        // confirms. Two matches are needed because with only one, the first right tap would end
        // the level before the repeated tap could be tried.
        game()->LoadScene(false);
        h.step();
        waitForBoard();
    }
    EXPECT_EQ(label(kTitle), "第1关");
    const int matches = game()->TrueImages();
    // A wrong picture tapped twice counts once.
    std::vector<lt::SceneObject*> wrong = pictures(false);
    ASSERT_FALSE(wrong.empty());
    tap(wrong[0]);
    tap(wrong[0]);
    EXPECT_EQ(label(kScore), "9");
    EXPECT_EQ(MatchingGameManager::_score, 9);
    // Every match, each once (the first twice while more are left).
    std::vector<lt::SceneObject*> right = pictures(true);
    tap(right[0]);
    tap(right[0]);
    EXPECT_EQ(MatchingGameManager::_score, 10);
    for (std::size_t i = 1; i < right.size(); ++i) tap(right[i]);
    ASSERT_TRUE(game()->Over());
    // At this difficulty a picture is worth one point: 10 at the start, 9 after the wrong one,
    // then one more for each match. With two matches the level ends at 11.
    const int score = 9 + matches;
    EXPECT_EQ(MatchingGameManager::_score, score);
    // The level has already moved on while the over panel is still showing; the end button only
    // deals the board.
    EXPECT_EQ(MatchingGameManager::_level, 2);
    EXPECT_TRUE(active("GameCanvas/PanelOver"));
    EXPECT_EQ(label("GameCanvas/PanelOver/Card/Title"), "恭喜过关！");
    EXPECT_EQ(label("GameCanvas/PanelOver/Card/TextOverScore"), std::to_string(score));
    EXPECT_EQ(prefs->getInt("MatchingMasterHistory", 0), score);
    // Taps behind the over panel do nothing.
    tap(wrong.back());
    // The wrong picture would have cost a point had the tap got through.
    EXPECT_EQ(MatchingGameManager::_score, score);

    // The end button deals level 2 at once, with the score carried over.
    h.tap(canvasPoint(540, 1170 + 170));
    h.step();
    waitForBoard();
    EXPECT_FALSE(active("GameCanvas/PanelMain"));
    EXPECT_EQ(label(kTitle), "第2关");
    EXPECT_EQ(label(kScore), std::to_string(score));
}

TEST_F(Fixture, AScoreBelowZeroLosesAndTheRunStartsAgainAtLevelOne) {
    // Set before startGame, since the opening scene takes its title and score from these statics.
    MatchingGameManager::_level = 3;
    MatchingGameManager::_score = 1;
    startGame();
    EXPECT_EQ(label(kTitle), "第3关");
    std::vector<lt::SceneObject*> wrong = pictures(false);
    ASSERT_GE(wrong.size(), 2u);
    tap(wrong[0]);
    EXPECT_EQ(label(kScore), "0");
    EXPECT_FALSE(game()->Over());
    // It has to be a different wrong picture, because a repeated one costs nothing. The score goes
    // 1, 0, -1: zero still plays on, and only falling below it loses.
    tap(wrong[1]);
    ASSERT_TRUE(game()->Over());
    EXPECT_EQ(label("GameCanvas/PanelOver/Card/Title"), "游戏结束");
    EXPECT_EQ(label("GameCanvas/PanelOver/Card/BtnAgain/Label"), "重新开始");
    // A loss puts the statics back to their starting values at once, before the button is pressed.
    EXPECT_EQ(MatchingGameManager::_level, 1);
    EXPECT_EQ(MatchingGameManager::_score, 10);
    h.tap(canvasPoint(540, 1170 + 170));
    h.step();
    waitForBoard();
    EXPECT_EQ(label(kTitle), "第1关");
    EXPECT_EQ(label(kScore), "10");
}

TEST_F(Fixture, PresetDifficultiesStartDirectlyAndAChosenOneStaysForTheNextBoard) {
    GameStatic::GameTrainDifficulty = 1;
    startGame();
    EXPECT_FALSE(active("GameCanvas/PanelMain/PanelDifficulty"));
    EXPECT_EQ(game()->NumberOfObjects(), 7);
    EXPECT_EQ(game()->Points(), 2);
    EXPECT_EQ(prefs->getInt("MatchingMasterDiffent", -1), 1);

    GameStatic::GameTrainDifficulty = 3;
    // Passing true goes back to the menu, where false in the first test dealt a new board
    // directly.
    game()->LoadScene(true);
    h.step(2);
    EXPECT_TRUE(active("GameCanvas/PanelMain"));
    h.tap(canvasPoint(540, 1590));
    h.step();
    // With preset 3 the play button opens the difficulty panel instead of starting, so a second
    // tap is needed.
    ASSERT_TRUE(active("GameCanvas/PanelMain/PanelDifficulty"));
    h.tap(canvasPoint(540, 1170 + 240)); // 困难
    waitForBoard();
    EXPECT_EQ(game()->NumberOfObjects(), 10);
    EXPECT_EQ(game()->Points(), 3);
    for (lt::SceneObject* p : pictures(true)) tap(p);
    ASSERT_TRUE(game()->Over());
    h.tap(canvasPoint(540, 1170 + 170));
    h.step();
    waitForBoard();
    // The table gives difficulty 3 only 5 pictures, so 10 shows that the chosen row was kept.
    EXPECT_EQ(game()->NumberOfObjects(), 10); // the choice made in the panel, not the preset
    EXPECT_EQ(label(kTitle), "第2关");
}

TEST_F(Fixture, TheCyclingPictureStopsWithTheSettingsAndLevelAndScoreGoWhenTheCourseIsLeft) {
    startGame();
    auto* cycle = find("GameCanvas/PanelGame/SampleCard/Cycle")->getComponent<lt::UiImage>();
    const lt::SpritePtr first = cycle->sprite;
    // The picture changes every 4 seconds at this difficulty: 3.9 is just short of it and 4.1 just
    // past.
    h.advance(3.9);
    EXPECT_EQ(cycle->sprite, first);
    h.advance(0.2);
    const lt::SpritePtr second = cycle->sprite;
    EXPECT_NE(second, first);
    shell()->BtnSettings();
    // Long enough for two changes if the settings did not hold the clock.
    h.advance(8.0);
    EXPECT_EQ(cycle->sprite, second);
    shell()->BtnCloseSettings();

    MatchingGameManager::_level = 4;
    MatchingGameManager::_score = 30;
    leave();
    // The statics outlive the scene, so this reset is what clears them.
    GameResets::Run();
    EXPECT_EQ(MatchingGameManager::_level, 1);
    EXPECT_EQ(MatchingGameManager::_score, 10);
}

} // namespace
} // namespace MatchingMaster::test
