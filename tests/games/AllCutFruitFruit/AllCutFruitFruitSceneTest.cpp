// The conveyor fruit-cutting scene as shipped, in the headless harness: a fixed seed, injected taps, real
// 2D triggers and real stored preferences.
#include "app/core/GameStatic.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "games/AllCutFruitFruit/AllCutFruitFruitTypes.h"
#include "games/AllCutFruitFruit/CFFFruitItem.h"
#include "games/AllCutFruitFruit/CFFKnife.h"
#include "games/AllCutFruitFruit/CFFManager.h"
#include "games/common/GameShell.h"
#include "tests/games/GameSceneFixture.h"

namespace AllCutFruitFruit::test {
namespace {

class AllCutFruitFruitScene : public lt::test::GameSceneFixture {
protected:
    AllCutFruitFruitScene()
        : GameSceneFixture("AllCutFruitFruit",
                           "Assets/HotUpdateAsset/Simultaneously/Simu_0/AllCutFruitFruit/AllCutFruitFruit.scene",
                           &RegisterAllCutFruitFruit) {}

    CFFManager* game() { return CFFManager::Instance(); }
    std::string label(const std::string& path) { return find(path)->getComponent<lt::Text>()->text; }
    /// The fruits on the belt (the template excluded).
    std::vector<CFFFruitItem*> fruits() {
        std::vector<CFFFruitItem*> out;
        lt::SceneObject* root = find("AllCutFruitFruit");
        for (std::size_t i = 0; i < root->childCount(); ++i)
            if (lt::SceneObject* o = root->child(i); o->activeInHierarchy())
                if (auto* f = o->getComponent<CFFFruitItem>()) out.push_back(f);
        return out;
    }
    int lifeIcons() {
        int n = 0;
        lt::SceneObject* hp = find("GameCanvas/PanelGame/TopBar/HpTran");
        for (std::size_t i = 0; i < hp->childCount(); ++i) n += hp->child(i)->activeSelf();
        return n;
    }
    template <class Fn>
    bool until(Fn done, double seconds) {
        for (int i = 0; i < int(seconds * 60) && !done(); ++i) h.step();
        return done();
    }
    void tapField() { h.tap(canvasPoint(540, 1700)); }
};

TEST_F(AllCutFruitFruitScene, CutsScoreMissesCostLivesAndTheThirdMissEndsOnceWithTheBest) {
    GameStatic::IsGameMain = false; // from a course, on the hardest difficulty: the game starts at once
    GameStatic::GameTrainDifficulty = 2;
    open();
    h.step();
    ASSERT_TRUE(game()->Running());
    EXPECT_FALSE(active("GameCanvas/PanelMain"));
    EXPECT_TRUE(active("GameCanvas/PanelGame/LevelLabel/Hard"));
    EXPECT_EQ(prefs->getInt("AllCutFruitFruitDifficulty", -1), 2);
    EXPECT_EQ(lifeIcons(), 3);
    EXPECT_EQ(label("GameCanvas/PanelGame/TopBar/TextTime"), "60");

    // The first fruit: a tap as it comes under the knife cuts it for 3 points.
    ASSERT_TRUE(until([&] { return !fruits().empty() && fruits()[0]->transform().position().x < 0.8f; }, 10));
    CFFFruitItem* first = fruits()[0];
    const lt::Color tint = first->SpriteM.get()->color;
    EXPECT_TRUE(tint == lt::Color(1, 0, 0, 1) || tint == lt::Color(0, 0, 1, 1));
    EXPECT_EQ(first->SpriteR.get()->color, tint);
    tapField();
    EXPECT_TRUE(game()->Knife.get()->Swinging());
    ASSERT_TRUE(until([&] { return game()->Score() > 0; }, 0.5));
    EXPECT_EQ(game()->Score(), 3);
    EXPECT_EQ(label("GameCanvas/PanelGame/TopBar/TextScore"), "3");
    EXPECT_TRUE(first->Cut());
    EXPECT_FALSE(first->SpriteM.get()->enabled());
    // Its trigger goes with the cut, so it cannot cost a life on the finish line; it is gone 1 s later.
    EXPECT_FALSE(first->object().getComponent<lt::Collider2D>()->enabled());
    h.advance(1.1);
    EXPECT_EQ(fruits().size(), 1u); // the next one
    EXPECT_EQ(game()->Hp(), 2);

    // With the settings open nothing moves and a tap does not swing the knife.
    game()->Shell.get()->BtnSettings();
    h.step();
    const float left = game()->CountdownLeft();
    tapField();
    h.advance(1);
    EXPECT_FALSE(game()->Knife.get()->Swinging());
    EXPECT_FLOAT_EQ(game()->CountdownLeft(), left);
    game()->Shell.get()->BtnCloseSettings();

    // Uncut fruits cross the finish line: two icons after the first miss, one after the second.
    ASSERT_TRUE(until([&] { return game()->Hp() == 1; }, 10));
    EXPECT_EQ(lifeIcons(), 2);
    ASSERT_TRUE(until([&] { return game()->Hp() == 0; }, 10));
    EXPECT_EQ(lifeIcons(), 1);
    ASSERT_TRUE(until([&] { return !game()->Running(); }, 10));
    EXPECT_EQ(lifeIcons(), 0);
    EXPECT_TRUE(active("GameCanvas/PanelOver"));
    EXPECT_EQ(label("GameCanvas/PanelOver/Card/TextOverScore"), "3");
    EXPECT_EQ(label("GameCanvas/PanelOver/Card/TextOverHistory"), "历史最佳：3");
    EXPECT_EQ(prefs->getInt("AllCutFruitFruitHistory", -1), 3);

    // Over: the fruits stand still, later contacts change nothing and the end ran once.
    const std::vector<CFFFruitItem*> still = fruits();
    ASSERT_FALSE(still.empty());
    const float x = still[0]->transform().position().x;
    h.advance(3);
    EXPECT_FLOAT_EQ(still[0]->transform().position().x, x);
    EXPECT_EQ(game()->GameOvers(), 1);
    EXPECT_EQ(game()->Hp(), -1);
}

TEST_F(AllCutFruitFruitScene, MenuKeepsTheSkinAPresetlessCourseChoosesTheDifficultyAndTheEndOfTimeWins) {
    prefs->setInt("AllCutFruitFruitSkin", 1);
    prefs->setInt("AllCutFruitFruitHistory", 50);
    GameStatic::IsGameMain = true;
    GameStatic::GameTrainDifficulty = 3; // no preset: the start button opens the choice
    open();
    EXPECT_TRUE(active("GameCanvas/PanelMain"));
    EXPECT_EQ(game()->DropdownSkin.get()->value(), 1);
    game()->SelectDifficulty();
    h.step();
    EXPECT_TRUE(active("GameCanvas/PanelMain/PanelDifficulty"));
    EXPECT_FALSE(game()->Running());
    game()->Difficultys[0].Countdown = 2.5f;
    game()->Shell.get()->BtnChooseDifficulty(0);
    h.step();
    ASSERT_TRUE(game()->Running());
    EXPECT_EQ(prefs->getInt("AllCutFruitFruitDifficulty", -1), 0);
    ASSERT_TRUE(until([&] { return !fruits().empty(); }, 5));
    const std::string pic = fruits()[0]->config().ZhengSprites->name;
    EXPECT_TRUE(pic.find("cutfruit_peach") != std::string::npos || pic.find("cutfruit_kiwi") != std::string::npos ||
                pic.find("cutfruit_pear") != std::string::npos) << pic;
    // A short game: with 0.2 s left the label shows 1; at 0 it shows 0 and the game is won, the best kept.
    ASSERT_TRUE(until([&] { return game()->CountdownLeft() <= 0.2f; }, 2));
    EXPECT_EQ(label("GameCanvas/PanelGame/TopBar/TextTime"), "1");
    ASSERT_TRUE(until([&] { return !game()->Running(); }, 1));
    EXPECT_EQ(label("GameCanvas/PanelGame/TopBar/TextTime"), "0");
    EXPECT_TRUE(active("GameCanvas/PanelOver"));
    EXPECT_EQ(label("GameCanvas/PanelOver/Card/TextOverHistory"), "历史最佳：50");
    EXPECT_EQ(prefs->getInt("AllCutFruitFruitHistory", -1), 50);
    EXPECT_EQ(game()->GameOvers(), 1);
}

} // namespace
} // namespace AllCutFruitFruit::test
