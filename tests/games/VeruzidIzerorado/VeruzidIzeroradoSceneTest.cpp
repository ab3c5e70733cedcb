// The evasive-vegetable scenes as shipped (one document included by three packages), driven through the
// headless harness with injected taps, a fixed seed and real stored preferences.
#include "engine/physics2d/Collider2D.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "engine/world3d/MeshRenderer.h"
#include "games/VeruzidIzerorado/VeruzidIzeroradoGameManager.h"
#include "games/VeruzidIzerorado/VeruzidIzeroradoScoreManager.h"
#include "games/VeruzidIzerorado/VeruzidIzeroradoTypes.h"
#include "games/VeruzidIzerorado/VeruzidIzeroradoUIManager.h"
#include "games/common/GameShell.h"
#include "tests/games/GameSceneFixture.h"

namespace VeruzidIzerorado::test {
namespace {

using State = VeruzidIzeroradoGameState;

class VeruzidIzeroradoFixture : public lt::test::GameSceneFixture {
protected:
    explicit VeruzidIzeroradoFixture(const std::string& variant = "VarararaDivari")
        : GameSceneFixture(variant, "Assets/HotUpdateAsset/Disinhibition/Disi_0/" + variant + "/" + variant + ".scene",
                           &RegisterVeruzidIzerorado),
          variant_(variant) {}

    VeruzidIzeroradoGameManager* game() { return VeruzidIzeroradoGameManager::Instance(); }
    VeruzidIzeroradoUIManager* ui() { return game()->uIManager.get(); }
    VeruzidIzeroradoScoreManager* score() { return VeruzidIzeroradoScoreManager::Instance(); }
    std::string label(const std::string& path) { return find(path)->getComponent<lt::Text>()->text; }
    State state() { return ui()->gameState; }

    /// Runs frames until `done` or `seconds` of virtual time have passed; true when done.
    template <class Fn>
    bool until(Fn done, double seconds) {
        for (int i = 0; i < int(seconds * 60) && !done(); ++i) h.step();
        return done();
    }
    /// Presses play and waits for the first row's countdown.
    void play() {
        h.tap(canvasPoint(540, 1590));
        ASSERT_TRUE(until([&] { return game()->CountingDown(); }, 5)) << int(state());
        ASSERT_EQ(state(), State::PLAYING);
    }
    /// Taps the screen's right or left half (in the middle, away from every button).
    void tapSide(bool right) { h.tap(canvasPoint(right ? 900 : 180, 1300)); }
    /// Walks the character to column `target` with taps.
    void walkTo(int target) {
        for (int guard = 0; game()->currentPosition != target && guard < 12; ++guard)
            tapSide(target > game()->currentPosition);
        ASSERT_EQ(game()->currentPosition, target);
    }
    std::vector<lt::Color> rowColours() {
        std::vector<lt::Color> out;
        for (auto* list : {&game()->upSmashers, &game()->bottomSmashers})
            for (auto& s : *list) out.push_back(s.get()->getComponent<lt::MeshRenderer>()->color);
        return out;
    }

    std::string variant_;
};

TEST_F(VeruzidIzeroradoFixture, MenuBackdropRiseEndsInTheMenuWithTheBestKeyCreated) {
    open();
    EXPECT_EQ(prefs->getInt("VarararaDivariHighScore", -1), 0); // created at start
    EXPECT_TRUE(active("GameCanvas/PanelMain"));
    // The backdrop row rises and stops in the menu state: no countdown behind the menu.
    ASSERT_TRUE(until([&] { return state() == State::MENU && game()->position; }, 5)) << int(state());
    h.advance(2);
    EXPECT_FALSE(game()->CountingDown());
    EXPECT_EQ(state(), State::MENU);
    const int n = game()->numOfSmashers;
    EXPECT_GE(n, 5);
    EXPECT_LE(n, 10);
    // Red and blue only, each object its own draw.
    for (const lt::Color& c : rowColours()) EXPECT_TRUE(c == lt::Color(1, 0, 0, 1) || c == lt::Color(0, 0, 1, 1));
    // The safe block hangs 1.5 above its pillar once lowered.
    const auto& start = game()->smashersStartPositions;
    lt::SceneObject* pillar = game()->bottomSmashers[std::size_t(game()->indexShorterSmasher)].get();
    lt::SceneObject* block = game()->upSmashers[std::size_t(game()->indexShorterSmasher)].get();
    const float gap = start[std::size_t(game()->indexShorterSmasher)] - 0.5f * block->transform().localScale().y -
                      (pillar->transform().position().y + 0.5f * pillar->transform().localScale().y);
    EXPECT_NEAR(gap, 1.5f, 1e-4f);
}

TEST_F(VeruzidIzeroradoFixture, SurvivingScoresCrushEndsAndRecordsTheBestThenRestartPlaysAgain) {
    open();
    play();
    EXPECT_EQ(label("GameCanvas/PanelGame/TopBar/TextTime"), "10"); // difficulty 0: 10.8 s
    EXPECT_TRUE(active("GameCanvas/PanelGame/TextTip"));
    const lt::Color playerColour = game()->player.get()->getComponent<lt::SpriteRenderer>()->color;
    EXPECT_TRUE(playerColour == lt::Color(1, 0, 0, 1) || playerColour == lt::Color(0, 0, 1, 1));

    walkTo(game()->indexShorterSmasher);
    EXPECT_FALSE(active("GameCanvas/PanelGame/TextTip")); // the first tap hid it
    h.advance(10.0);
    EXPECT_TRUE(game()->CountingDown());
    EXPECT_EQ(label("GameCanvas/PanelGame/TopBar/TextTime"), "0");
    ASSERT_TRUE(until([&] { return !game()->CountingDown(); }, 1.0));
    // The descent ends with the character alive in the gap: one point, then the next row.
    ASSERT_TRUE(until([&] { return score()->currentScore == 1; }, 5));
    EXPECT_EQ(label("GameCanvas/PanelGame/TopBar/TextScore"), "1");
    EXPECT_NE(state(), State::GAMEOVER);
    ASSERT_TRUE(until([&] { return game()->CountingDown(); }, 5));

    // Second row: stand anywhere but the safe column.
    const int safe = game()->indexShorterSmasher;
    walkTo(safe == 0 ? 1 : safe - 1);
    ASSERT_TRUE(until([&] { return state() == State::GAMEOVER; }, 15)) << int(state());
    EXPECT_TRUE(active("GameCanvas/PanelOver"));
    EXPECT_FALSE(active("GameCanvas/PanelGame"));
    EXPECT_EQ(label("GameCanvas/PanelOver/Card/TextOverScore"), "1");
    EXPECT_EQ(label("GameCanvas/PanelOver/Card/TextOverHistory"), "历史最佳：1");
    EXPECT_EQ(prefs->getInt("VarararaDivariHighScore", 0), 1);
    EXPECT_FALSE(game()->player.get()->getComponent<lt::SpriteRenderer>()->enabled());
    // The blocks stop where they are; a second crush does nothing.
    const float y = game()->upSmashers[0].get()->transform().position().y;
    h.advance(1);
    EXPECT_EQ(game()->upSmashers[0].get()->transform().position().y, y);
    game()->GameOver();
    EXPECT_EQ(state(), State::GAMEOVER);

    // Play again from the over panel: a new game at once, score back to 0, the best kept.
    h.tap(canvasPoint(540, 1340)); // the over panel's play-again button
    ASSERT_TRUE(until([&] { return game()->CountingDown(); }, 5));
    EXPECT_TRUE(active("GameCanvas/PanelGame"));
    EXPECT_FALSE(active("GameCanvas/PanelOver"));
    EXPECT_EQ(score()->currentScore, 0);
    EXPECT_EQ(prefs->getInt("VarararaDivariHighScore", 0), 1);
}

TEST_F(VeruzidIzeroradoFixture, TapsMoveOneColumnPerPressAndTheSettingsPanelStopsTheClock) {
    open();
    play();
    walkTo(0);
    // Toward the edge: nothing moves.
    tapSide(false);
    EXPECT_EQ(game()->currentPosition, 0);
    // Holding the pointer down moves one column only; the next press after a release moves again.
    h.pointerDown(canvasPoint(900, 1300));
    h.step(5);
    EXPECT_EQ(game()->currentPosition, 1);
    h.pointerUp(canvasPoint(900, 1300));
    h.step();
    tapSide(true);
    EXPECT_EQ(game()->currentPosition, 2);
    // A press on a button (the settings button, right half) moves nothing and opens the settings: the
    // clock stops.
    const std::string before = label("GameCanvas/PanelGame/TopBar/TextTime");
    h.tap(canvasPoint(952, 380));
    EXPECT_EQ(game()->currentPosition, 2);
    ASSERT_TRUE(active("GameCanvas/PanelSet"));
    EXPECT_TRUE(game()->Halted());
    h.advance(5);
    EXPECT_EQ(label("GameCanvas/PanelGame/TopBar/TextTime"), before);
    tapSide(false);
    EXPECT_EQ(game()->currentPosition, 2); // no moves while paused
    game()->Shell.get()->BtnCloseSettings();
    h.step();
    EXPECT_FALSE(game()->Halted());
    h.advance(1.05);
    EXPECT_NE(label("GameCanvas/PanelGame/TopBar/TextTime"), before);
}

TEST_F(VeruzidIzeroradoFixture, DifficultyAndMusicAreStoredPerVariant) {
    prefs->setInt("VarararaDivariDifficultyLevel", 2);
    prefs->setInt("VarararaDivariAudio", 0);
    open();
    EXPECT_EQ(find("GameCanvas/PanelMain/Difficulty/DropdownChoose")->getComponent<lt::Dropdown>()->value(), 2);
    EXPECT_EQ(GlobalConfig::ListenerVolume, 0.f);
    ui()->AudioControll(true);
    EXPECT_EQ(prefs->getInt("VarararaDivariAudio", -1), 1);
    EXPECT_EQ(GlobalConfig::ListenerVolume, 1.f);
    find("GameCanvas/PanelMain/Difficulty/DropdownChoose")->getComponent<lt::Dropdown>()->setValue(1);
    play();
    EXPECT_EQ(prefs->getInt("VarararaDivariDifficultyLevel", -1), 1);
    EXPECT_EQ(label("GameCanvas/PanelGame/TopBar/TextTime"), "6");
    EXPECT_FALSE(prefs->hasKey("RiviradOvidaVuraDifficultyLevel"));
}

class RiviradOvidaVuraScene : public VeruzidIzeroradoFixture {
protected:
    RiviradOvidaVuraScene() : VeruzidIzeroradoFixture("RiviradOvidaVura") {}
};

TEST_F(RiviradOvidaVuraScene, RedAndGreenOnlyUnderItsOwnKeys) {
    open();
    play();
    for (const lt::Color& c : rowColours()) EXPECT_TRUE(c == lt::Color(1, 0, 0, 1) || c == lt::Color(0, 1, 0, 1));
    EXPECT_EQ(prefs->getInt("RiviradOvidaVuraHighScore", -1), 0);
    EXPECT_FALSE(prefs->hasKey("VarararaDivariHighScore"));
}

class ClassicScene : public VeruzidIzeroradoFixture {
protected:
    ClassicScene() : VeruzidIzeroradoFixture("VeruzidIzerorado") {}
};

TEST_F(ClassicScene, KeepsTheTemplateColours) {
    open();
    play();
    const lt::Color tmpl = game()->smasherTemplate.get()->getComponent<lt::MeshRenderer>()->color;
    for (const lt::Color& c : rowColours()) EXPECT_EQ(c, tmpl);
    EXPECT_EQ(game()->player.get()->getComponent<lt::SpriteRenderer>()->color, lt::Color::white());
}

} // namespace
} // namespace VeruzidIzerorado::test
