// The letter scene played with taps in the headless harness, with a fixed seed.
#include "tests/games/ZereriAlphabet/ZereriAlphabetFixture.h"

namespace ZereriAlphabet::test {
namespace {

using Fixture = ZereriAlphabetFixture;

// The letter is the character right after the seven of "letter_". A name without that mark counts
// as not capital, and the cast keeps std::isupper defined where char is signed.
bool isCapital(const lt::SpritePtr& s) {
    const auto at = s->name.find("letter_");
    return at != std::string::npos && std::isupper(static_cast<unsigned char>(s->name[at + 7]));
}
const std::string kScore = "GameCanvas/PanelGame/TopBar/TextGameScore";
const std::string kLife = "GameCanvas/PanelGame/TopBar/TextGameLife";

TEST_F(Fixture, CatchesScoreAndFillTheBarAndTwentyEndTheGameWithTheBest) {
    startGame();
    EXPECT_EQ(label(kLife), "3");
    EXPECT_NE(game()->Target()->name.find("letter_"), std::string::npos);
    EXPECT_TRUE(isCapital(game()->Target()));
    catchLetter(true);
    EXPECT_EQ(label(kScore), "5");
    // One catch is worth 5 points and a twentieth of the bar, 0.05.
    EXPECT_FLOAT_EQ(find("GameCanvas/PanelGame/Target/Bar/Fill")->getComponent<lt::UiImage>()->fillAmount, 0.05f);
    // A shot into the empty sky turns back and costs nothing.
    for (ZereriLetterMove* l : letters()) h.engine().destroy(&l->object());
    h.step();
    // With the letters gone nothing can cross the line, so the tongue must turn back by itself.
    h.tap(screenOf({-3.f, 6.f, 0}));
    h.step();
    EXPECT_TRUE(tongue()->shooting);
    waitForTongue();
    EXPECT_FALSE(tongue()->grabbedLetter.get());
    EXPECT_EQ(game()->State().score, 5);
    EXPECT_EQ(game()->State().lives, 3);

    // Starts at 2 because one right catch is already counted; the twentieth brings the score to 20
    // * 5 = 100 and ends the game.
    for (int i = 2; i <= 20; ++i) catchLetter(true);
    EXPECT_EQ(game()->State().score, 100);
    EXPECT_TRUE(game()->Over());
    EXPECT_TRUE(active("GameCanvas/PanelOver"));
    EXPECT_EQ(label("GameCanvas/PanelOver/Card/TextOverScore"), "100");
    EXPECT_EQ(label("GameCanvas/PanelOver/Card/TextOverHistory"), "历史最佳：100");
    EXPECT_EQ(prefs->getInt("ZereriAlphabetHistory", 0), 100);
    // Spawning stopped; a letter still carried back after the end scores nothing.
    EXPECT_FALSE(game()->isInvoking("SpawnLetter"));
    game()->CheckCorrectLetter(game()->Target());
    EXPECT_EQ(game()->State().score, 100);
}

TEST_F(Fixture, ThreeWrongCatchesEndTheGame) {
    startGame();
    catchLetter(false);
    // The game starts with 3 lives and a wrong catch takes one, so the third ends it. The score
    // stays at 0 throughout.
    EXPECT_EQ(label(kLife), "2");
    catchLetter(false);
    catchLetter(false);
    EXPECT_EQ(game()->State().lives, 0);
    EXPECT_TRUE(game()->Over());
    EXPECT_TRUE(active("GameCanvas/PanelOver"));
    EXPECT_EQ(label("GameCanvas/PanelOver/Card/TextOverScore"), "0");
}

TEST_F(Fixture, PauseFreezesLettersAndTongueAndAButtonTapNeverShoots) {
    startGame();
    ASSERT_FALSE(letters().empty());
    ZereriLetterMove* l = letters().front();
    // Tapped through the pointer, at (952, 420) on the canvas, rather than by calling the handler:
    // the same press must reach the button and not shoot the tongue as well.
    h.tap(canvasPoint(1080 - 48 - 80, 330 + 10 + 80)); // the settings button
    h.step();
    // Read only after the pause is in force, so movement before it does not count.
    const lt::Vec3 before = l->transform().position();
    EXPECT_TRUE(active("GameCanvas/PanelSet"));
    EXPECT_FALSE(ZereriGameManager::IsGaming);
    EXPECT_FALSE(tongue()->shooting);
    const std::size_t count = letters().size();
    h.advance(5);
    EXPECT_EQ(l->transform().position(), before);
    EXPECT_EQ(letters().size(), count); // no spawning while paused
    h.tap(canvasPoint(540, 1170 + 80)); // 继续游戏
    h.step();
    EXPECT_TRUE(ZereriGameManager::IsGaming);
    EXPECT_FALSE(tongue()->shooting);
    // One second is enough for a new letter after resuming, which is what makes the five seconds
    // without one above meaningful.
    h.advance(1.0);
    EXPECT_GT(letters().size(), count);
}

TEST_F(Fixture, SmallLettersAndTheRestartFlag) {
    open();
    // This bypasses the change callback, so the small letters and the stored 1 must come from the
    // game reading the dropdown once play is pressed.
    find("GameCanvas/PanelMain/Choices/Select/Dropdown")->getComponent<lt::Dropdown>()->setValueWithoutNotify(1);
    h.tap(canvasPoint(540, 1590));
    h.advance(1.1);
    EXPECT_FALSE(isCapital(game()->Target()));
    EXPECT_EQ(prefs->getInt("ZereriSelect", 0), 1);
    for (ZereriLetterMove* l : letters())
        EXPECT_FALSE(isCapital(ZereriGameManager::SpriteOf(*l)));
    // Restart at once: the flag starts the reloaded scene's game, with the stored letter set.
    game()->BtnRestart(true);
    h.step(2);
    // The flag is static and so outlives the reload. It has to be cleared once used, or the next
    // load would skip the menu too; the restart with false below ends at the menu.
    EXPECT_FALSE(ZereriGameManager::isStart);
    EXPECT_TRUE(active("GameCanvas/PanelGame"));
    EXPECT_FALSE(active("GameCanvas/PanelMain"));
    // The first letter comes 1 s after the start, so the target is checked after that.
    h.advance(1.1);
    EXPECT_FALSE(isCapital(game()->Target()));
    game()->BtnRestart(false);
    h.step(2);
    EXPECT_TRUE(active("GameCanvas/PanelMain"));
}

} // namespace
} // namespace ZereriAlphabet::test
