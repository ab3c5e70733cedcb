// The title and level scenes as shipped, in the headless harness with injected input, a fixed seed and
// real stored preferences.
#include "tests/games/RedeZuZid/RedeZuZidFixture.h"

#include "engine/media/AudioSource.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/scene/SpriteRenderer.h"
#include "games/common/GameColors.h"

namespace RedeZuZid::test {
namespace {

int beeCount(lt::Engine& e) { return int(e.findObjectsOfType<SMPBeeController>().size()); }

TEST_F(RedeZuZidFixture, ATapStartsPlayAndTheBeesStingTheDogOnce) {
    prefs->setInt(kUnlockLevelKey, 0);
    openLevel(0);
    EXPECT_EQ(state(), SMPState::DRAWING);
    EXPECT_EQ(label("GameCanvas/PanelGame/TopBar/LevelText"), "第1关");
    EXPECT_FALSE(active("GameCanvas/PanelGame/TopBar/Clock"));
    // Stimuli: the dog and the bee template are pure red and pure blue, one each.
    const lt::Color dog = game()->currentLevel.get()->dogList[0].get()->getComponent<lt::SpriteRenderer>()->color;
    const lt::Color bee = find("Templates/Bee")->getComponent<lt::SpriteRenderer>()->color;
    EXPECT_TRUE((dog == GameColors::Red() && bee == GameColors::Blue()) || (dog == GameColors::Blue() && bee == GameColors::Red()));
    h.advance(2);
    EXPECT_EQ(beeCount(h.engine()), 0); // hives wait for play

    h.tap(screenOf({2, 5, 0}));
    EXPECT_EQ(state(), SMPState::PLAYING);
    EXPECT_TRUE(active("GameCanvas/PanelGame/TopBar/Clock"));
    ASSERT_EQ(draw()->Dots().size(), 1u);
    EXPECT_FALSE(draw()->Line());
    EXPECT_TRUE(find("DrawingManager")->activeSelf()); // a tap leaves the manager drawing
    EXPECT_EQ(game()->currentLevel.get()->dogList[0].get()->getComponent<lt::Rigidbody2D>()->bodyType(),
              lt::RigidbodyType2D::Dynamic);

    playOut(10);
    ASSERT_TRUE(ui()->ResultShown());
    EXPECT_FALSE(ui()->Won());
    EXPECT_EQ(state(), SMPState::GAMEOVER);
    EXPECT_TRUE(active("GameCanvas/PanelGame/Fail"));
    h.advance(1.1);
    EXPECT_TRUE(active("GameCanvas/PanelOver/Card/Fail"));
    EXPECT_FALSE(active("GameCanvas/PanelOver/Card/Win"));
    EXPECT_EQ(prefs->getInt(kUnlockLevelKey), 0);
    EXPECT_FALSE(find("GameCanvas/PanelGame/TopBar/Clock")->activeSelf());

    // Replay loads the same level afresh.
    ui()->Replay();
    h.step(2);
    EXPECT_EQ(state(), SMPState::DRAWING);
    EXPECT_EQ(prefs->getInt(kCurrentLevelKey), 0);
}

TEST_F(RedeZuZidFixture, WinningUnlocksTheNextLevelOnlyFromTheFrontier) {
    for (int unlock : {3, 5}) {
        prefs->setInt(kUnlockLevelKey, unlock);
        openLevel(3);
        stroke(game()->Data()->solution);
        ASSERT_TRUE(draw()->Line());
        EXPECT_FALSE(find("DrawingManager")->activeSelf()); // one line per level
        playOut(20);
        ASSERT_TRUE(ui()->ResultShown());
        EXPECT_TRUE(ui()->Won());
        EXPECT_EQ(state(), SMPState::FINISH);
        EXPECT_EQ(prefs->getInt(kUnlockLevelKey), unlock == 3 ? 4 : 5) << unlock;
        h.advance(1.1);
        EXPECT_TRUE(active("GameCanvas/PanelOver/Card/Win"));
    }
    // The next level: label and stored index follow.
    ui()->NextLevel();
    h.step(2);
    EXPECT_EQ(currentScene(), kLevelScene);
    EXPECT_EQ(prefs->getInt(kCurrentLevelKey), 4);
    EXPECT_EQ(label("GameCanvas/PanelGame/TopBar/LevelText"), "第5关");
}

TEST_F(RedeZuZidFixture, StoredLevelPastTheLastWrapsToTheFirstLevels) {
    openLevel(95);
    EXPECT_EQ(game()->levelIndex, 5);
    EXPECT_EQ(label("GameCanvas/PanelGame/TopBar/LevelText"), "第6关");
}

TEST_F(RedeZuZidFixture, PauseStopsClockAndHivesAndLeavingWhilePausedRestoresTime) {
    openLevel(9);
    h.tap(screenOf({0, 5, 0}));
    h.advance(1.5);
    h.tap(canvasPoint(1080 - 48 - 80, 320 + 80)); // the settings button
    const float timer = ui()->timer;
    const int bees = beeCount(h.engine());
    EXPECT_EQ(state(), SMPState::PAUSE);
    EXPECT_EQ(h.engine().time().timeScale, 0.f);
    EXPECT_TRUE(active("GameCanvas/PanelSet"));
    h.advance(3);
    EXPECT_FLOAT_EQ(ui()->timer, timer);
    EXPECT_EQ(beeCount(h.engine()), bees);
    ui()->GameContinue();
    h.step(2);
    EXPECT_EQ(state(), SMPState::PLAYING);
    EXPECT_EQ(h.engine().time().timeScale, 1.f);
    EXPECT_LT(ui()->timer, timer);

    ui()->Settings();
    ASSERT_EQ(h.engine().time().timeScale, 0.f);
    ui()->Home();
    h.step(2);
    EXPECT_EQ(currentScene(), kHomeScene);
    EXPECT_EQ(h.engine().time().timeScale, 1.f);
}

TEST_F(RedeZuZidFixture, StrokesStopAtObstaclesAndShortOnesOrForbiddenPressesMakeNoLine) {
    openLevel(0);
    // A press on the ground (a layer where no stroke may start), released there: drawing is over.
    h.tap(screenOf({-3, -7, 0}));
    EXPECT_FALSE(draw()->Line());
    EXPECT_TRUE(draw()->Dots().empty());
    EXPECT_FALSE(find("DrawingManager")->activeSelf());

    // Dragging down into the ground: the block line shows and no point is added inside it.
    openLevel(0);
    h.pointerDown(screenOf({-3, -4, 0}));
    h.step();
    for (int i = 1; i <= 40; ++i) {
        h.pointerMove(screenOf({-3, -4 - 0.1f * float(i), 0}));
        h.step();
    }
    EXPECT_TRUE(draw()->Blocked());
    for (lt::Vec2 p : draw()->Points()) EXPECT_GT(p.y, -6.5f);
    // Back above the ground the stroke goes on.
    for (int i = 0; i <= 20; ++i) {
        h.pointerMove(screenOf({-3 + 0.1f * float(i), -5.5f, 0}));
        h.step();
    }
    EXPECT_FALSE(draw()->Blocked());
    h.pointerUp(screenOf({-1, -5.5f, 0}));
    h.step();
    lt::SceneObject* line = draw()->Line();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->name(), "Drawing0");
    // Mass (template 1 + n - 1) x 1; the centre of mass lies on the stroke.
    auto* body = line->getComponent<lt::Rigidbody2D>();
    EXPECT_EQ(body->bodyType(), lt::RigidbodyType2D::Dynamic);
    EXPECT_FLOAT_EQ(body->mass(), float(draw()->Points().size()));

    // A press that barely moves leaves only a dot.
    openLevel(0);
    h.pointerDown(screenOf({0, 3, 0}));
    h.step();
    h.pointerMove(screenOf({0.1f, 3, 0}));
    h.step();
    h.pointerUp(screenOf({0.1f, 3, 0}));
    h.step();
    EXPECT_FALSE(draw()->Line());
    EXPECT_EQ(draw()->Dots().size(), 1u);
    EXPECT_FALSE(find("DrawingManager")->activeSelf());
}

TEST_F(RedeZuZidFixture, ASelfCrossingStrokeStillCollidesAndLinesSinkThroughWater) {
    openLevel(10); // water beside the dog
    std::vector<lt::Vec2> loop;
    for (int i = 0; i <= 60; ++i) {
        const float a = float(i) / 60.f * 6.2831853f * 1.3f; // more than a full turn: it crosses itself
        loop.push_back({1.8f + 1.2f * std::cos(a), 1.f + 1.2f * std::sin(a)});
    }
    stroke(loop);
    lt::SceneObject* line = draw()->Line();
    ASSERT_TRUE(line);
    EXPECT_TRUE(draw()->SplitIntoSegments());
    std::vector<lt::PolygonCollider2D*> pieces;
    line->getComponentsInChildren<lt::PolygonCollider2D>(pieces);
    EXPECT_GT(pieces.size(), 10u);
    // It falls over the water pool (x 0.5 .. 3.5), passes through it and rests on the floor below.
    h.advance(3);
    EXPECT_LT(line->transform().position().y + 1.f, -6.5f);
}

TEST_F(RedeZuZidFixture, GlassCracksThenVanishesAndADogInWaterIsLostAtOnce) {
    openLevel(23); // glass above the dog
    SMPGlass* glass = h.engine().findObjectOfType<SMPGlass>();
    ASSERT_TRUE(glass);
    lt::Handle<lt::SceneObject> pane(&glass->object());
    const lt::Vec2 at(glass->transform().position());
    stroke({{at.x - 0.6f, at.y + 1.5f}, {at.x - 0.3f, at.y + 1.5f}, {at.x, at.y + 1.5f}, {at.x + 0.3f, at.y + 1.5f}, {at.x + 0.6f, at.y + 1.5f}});
    ASSERT_TRUE(draw()->Line());
    for (int i = 0; i < 120 && !glass->isBreaking; ++i) h.step();
    ASSERT_TRUE(glass->isBreaking);
    const lt::SpritePtr before = glass->object().getComponent<lt::SpriteRenderer>()->sprite;
    h.advance(1.05);
    ASSERT_TRUE(pane.get());
    EXPECT_NE(pane.get()->getComponent<lt::SpriteRenderer>()->sprite, before);
    h.advance(1.05);
    EXPECT_FALSE(pane.get());

    // A dog dropped into water ends the level at once and is gone.
    openLevel(10);
    lt::SceneObject* dog = game()->currentLevel.get()->dogList[0].get();
    h.tap(screenOf({-4, 9, 0}));
    dog->getComponent<lt::Rigidbody2D>()->setPosition({2, -4});
    for (int i = 0; i < 120 && state() != SMPState::GAMEOVER; ++i) h.step();
    EXPECT_EQ(state(), SMPState::GAMEOVER);
    h.step();
    EXPECT_TRUE(game()->currentLevel.get()->dogList[0].get() == nullptr);
}

TEST_F(RedeZuZidFixture, SoundAndMusicSettingsReallySwitchThem) {
    openLevel(9);
    h.tap(screenOf({0, 5, 0}));
    h.advance(2.5);
    auto bees = h.engine().findObjectsOfType<SMPBeeController>();
    ASSERT_FALSE(bees.empty());
    EXPECT_FLOAT_EQ(bees[0]->beeSound.get()->volume(), 1.f);
    lt::AudioSource* music = find("Game/Music")->getComponent<lt::AudioSource>();
    EXPECT_TRUE(music->isPlaying());
    SMPSetting* setting = find("GameCanvas/PanelSet/Card/Switches")->getComponent<SMPSetting>();
    setting->ToggleSound();
    EXPECT_EQ(prefs->getInt(kSoundKey), 1);
    EXPECT_FLOAT_EQ(bees[0]->beeSound.get()->volume(), 0.f); // bees already flying fall silent
    EXPECT_FLOAT_EQ(find("Game/WinAudio")->getComponent<lt::AudioSource>()->volume(), 0.f);
    setting->ToggleMusic();
    EXPECT_EQ(prefs->getInt(kMusicKey), 1);
    EXPECT_FALSE(music->isPlaying());
    // The stored choices hold in the next scene.
    ui()->Replay();
    h.step(2);
    EXPECT_FALSE(find("Game/Music")->getComponent<lt::AudioSource>()->isPlaying());
    EXPECT_EQ(SMPAudioManager::instance->soundState, 0);
}

TEST_F(RedeZuZidFixture, TitlePlaysTheHighestUnlockedLevelAndTheSelectorPages) {
    prefs->setInt(kUnlockLevelKey, 30);
    prefs->setInt(kCurrentLevelKey, 2);
    open();
    EXPECT_TRUE(active("GameCanvas/PanelMain"));
    auto* home = find("Home")->getComponent<SMPHomeManager>();
    home->ShowLevelSelector();
    EXPECT_TRUE(active("GameCanvas/PanelMain/LevelPanel"));
    EXPECT_FALSE(active("GameCanvas/PanelMain/Dog"));
    auto* selector = find("GameCanvas/PanelMain/LevelPanel")->getComponent<SMPLevelSelector>();
    EXPECT_EQ(label("GameCanvas/PanelMain/LevelPanel/Card/Grid/Item0/Number"), "1");
    selector->NextPage();
    EXPECT_EQ(selector->currentPage, 1);
    EXPECT_EQ(label("GameCanvas/PanelMain/LevelPanel/Card/Grid/Item0/Number"), "25");
    EXPECT_EQ(label("GameCanvas/PanelMain/LevelPanel/Card/PageText"), "2/4");
    EXPECT_TRUE(selector->itemList[6].get()->Unlocked());   // level 31
    EXPECT_FALSE(selector->itemList[7].get()->Unlocked());  // level 32
    for (int i = 0; i < 5; ++i) selector->NextPage();
    EXPECT_EQ(selector->currentPage, 3);
    EXPECT_TRUE(active("GameCanvas/PanelMain/LevelPanel/Card/Grid/Item17"));  // level 90
    EXPECT_FALSE(active("GameCanvas/PanelMain/LevelPanel/Card/Grid/Item18")); // no level 91
    // A locked level does nothing; an unlocked one opens.
    selector->GoToLevel(31);
    h.step(2);
    EXPECT_EQ(currentScene(), "RedeZuZid");
    home->Play();
    h.step(2);
    EXPECT_EQ(currentScene(), kLevelScene);
    EXPECT_EQ(prefs->getInt(kCurrentLevelKey), 30);
    EXPECT_EQ(label("GameCanvas/PanelGame/TopBar/LevelText"), "第31关");
}

} // namespace
} // namespace RedeZuZid::test
