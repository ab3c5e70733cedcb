// The cut-fruit scene as shipped, in the headless harness with the 3D world, injected swipes, a fixed seed
// and real stored preferences: waves by difficulty, a swipe cutting a fruit once into pieces and splashes,
// rays that cut only the TransparentFX layer, misses ending the game, the countdown ending it with the
// best recorded, no points while paused or after the end, the difficulty panel and the direct restart.
#include "engine/core/Layers.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/Physics3DWorld.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/ui/Text.h"
#include "engine/world3d/ParticleSystem.h"
#include "games/CutFruit/CutFruitDispenser.h"
#include "games/CutFruit/CutFruitMouseControl.h"
#include "games/CutFruit/CutFruitObjectKill.h"
#include "games/CutFruit/CutFruitTypes.h"
#include "games/CutFruit/CutFruitUIManager.h"
#include "games/common/GameShell.h"
#include "tests/games/GameSceneFixture.h"

#include <algorithm>

using namespace CutFruit;

namespace {

void registerAll(lt::Engine& e) {
    lt::registerPhysics3DTypes(e);
    lt::installPhysics3D(e);
    RegisterCutFruit(e);
}

class CutFruitScene : public lt::test::GameSceneFixture {
protected:
    CutFruitScene() : GameSceneFixture("CutFruit", "Assets/HotUpdateAsset/Stereoscopic/Ster_0/CutFruit/CutFruit.scene", &registerAll) {}

    CutFruitUIManager* manager() { return CutFruitUIManager::Instance(); }
    CutFruitDispenser* dispenser() { return find("CutFruit/Dispenser")->getComponent<CutFruitDispenser>(); }
    CutFruitMouseControl* swipe() { return find("CutFruit/Swipe")->getComponent<CutFruitMouseControl>(); }
    GameShell* shell() { return find("GameCanvas")->getComponent<GameShell>(); }
    std::string label(const std::string& path) { return find(path)->getComponent<lt::Text>()->text; }
    std::string score() { return label("GameCanvas/PanelGame/TopBar/TextScore"); }
    std::string time() { return label("GameCanvas/PanelGame/TopBar/TextTime"); }
    void seconds(float s) { h.step(int(s * 60.f + 0.5f)); }

    /// Live root objects of the scene whose layer is `layer` (thrown fruits: TransparentFX; pieces: Ignore Raycast).
    std::vector<lt::SceneObject*> roots(int layer) {
        std::vector<lt::SceneObject*> out;
        for (lt::SceneObject* r : h.engine().activeScene().rootsSnapshot())
            if (r->activeInHierarchy() && r->layer() == layer && !r->destroyQueued()) out.push_back(r);
        return out;
    }
    std::vector<lt::SceneObject*> fruits() { return roots(lt::LayerTable::kTransparentFX); }
    int splashes() {
        int n = 0;
        for (lt::SceneObject* r : h.engine().activeScene().rootsSnapshot())
            n += r->activeInHierarchy() && r->getComponent<lt::ParticleSystem>() != nullptr;
        return n;
    }
    lt::Vec3 at(lt::SceneObject* o) { return o->transform().position(); }
    bool onScreen(lt::SceneObject* o) {
        const lt::Vec2 s = screenOf(at(o));
        return s.x > 150 && s.x < 930 && s.y > 300 && s.y < 1700;
    }
    /// Steps until a fruit is near the top of its flight inside the view and keeps only that one (the
    /// others are removed, which costs nothing): the target of a swipe.
    lt::Handle<lt::SceneObject> lone() {
        for (int i = 0; i < 600; ++i) {
            for (lt::SceneObject* f : fruits()) {
                auto* body = f->getComponent<lt::Rigidbody>();
                if (!onScreen(f) || std::fabs(body->velocity().y) > 3.f) continue;
                for (lt::SceneObject* other : fruits())
                    if (other != f) h.engine().destroy(other);
                lt::Handle<lt::SceneObject> handle(f);
                h.step();
                return handle;
            }
            h.step();
        }
        ADD_FAILURE() << "no fruit came into view";
        return {};
    }
    /// A horizontal swipe through the screen point of `o`, 600 px long over 6 frames, following its height
    /// while it lives (a cut removes it during the swipe).
    void swipeThrough(lt::Handle<lt::SceneObject> o) {
        const lt::Vec2 s = screenOf(at(o.get()));
        float y = s.y;
        const auto follow = [&] {
            if (lt::SceneObject* alive = o.get()) y = screenOf(at(alive)).y;
            return y;
        };
        h.pointerDown({s.x - 300, s.y});
        h.step();
        for (int i = 1; i <= 6; ++i) {
            h.pointerMove({s.x - 300 + 100.f * float(i), follow()});
            h.step();
        }
        h.pointerUp({s.x + 300, follow()});
        h.step(2);
    }
    /// A cut as a swipe's ray makes it: the camera ray through the object's screen point, on the cut layer.
    void cutByRay(lt::SceneObject* o) {
        const lt::Ray ray = lt::SceneCamera::main(h.engine())->screenPointToRay(screenOf(at(o)));
        auto* world = h.engine().service<lt::Physics3DWorld>();
        const auto hits = world->raycastAll(ray.origin, ray.direction, 100, h.engine().layers().mask({"TransparentFX"}));
        ASSERT_FALSE(hits.empty());
        for (const auto& hit : hits) swipe()->BlowObject(hit);
        h.step();
    }
    void play(int difficulty) {
        GameStatic::GameTrainDifficulty = difficulty;
        open();
        manager()->OnPlayBtnOnClick();
    }
};

TEST_F(CutFruitScene, TheFirstWaveComesAtOnceAndEachDifficultyThrowsItsSizeAndPays) {
    for (const auto& [difficulty, perWave, scale] : {std::tuple{0, 2, 5.f}, {1, 3, 4.f}, {2, 4, 3.f}}) {
        play(difficulty);
        EXPECT_EQ(dispenser()->Thrown(), 0);
        h.step();
        EXPECT_EQ(dispenser()->Thrown(), perWave) << difficulty;
        ASSERT_EQ(int(fruits().size()), perWave);
        h.step();
        for (lt::SceneObject* f : fruits()) {
            EXPECT_EQ(f->tag(), "Player");
            EXPECT_FLOAT_EQ(f->transform().localScale().x, scale);
            EXPECT_EQ(f->getComponent<CutFruitObjectKill>()->_score, difficulty + 1);
            EXPECT_GT(f->getComponent<lt::Rigidbody>()->velocity().y, 0.f) << "thrown up";
        }
        EXPECT_EQ(dispenser()->_score, -(difficulty + 1));
        EXPECT_EQ(prefs->getInt("CutFruitDiffent", -1), difficulty);
        leave();
    }
}

TEST_F(CutFruitScene, ASwipeCutsAFruitOnceIntoPiecesAndSplashesAndOnlyOnItsLayer) {
    play(0);
    h.step();
    dispenser()->LoadLevel = 3; // no more waves: the one fruit left is the only thing in the air
    lt::Handle<lt::SceneObject> fruit = lone();
    ASSERT_TRUE(fruit.get());

    // On another layer the same swipe passes through it.
    fruit.get()->setLayer(lt::LayerTable::kDefault);
    swipeThrough(fruit);
    ASSERT_TRUE(fruit.get());
    EXPECT_EQ(score(), "10");

    fruit.get()->setLayer(lt::LayerTable::kTransparentFX);
    const int cutsBefore = swipe()->Cuts();
    swipeThrough(fruit);
    EXPECT_FALSE(fruit.get()) << "cut and gone";
    // Many rays over several frames met it: it scored once.
    EXPECT_EQ(swipe()->Cuts() - cutsBefore, 1);
    EXPECT_EQ(manager()->Score(), 11);
    EXPECT_EQ(score(), "11");
    EXPECT_EQ(roots(lt::LayerTable::kIgnoreRaycast).size(), 2u) << "two halves";
    EXPECT_EQ(splashes(), 2) << "a splash and a flat splash";
    seconds(0.6f);
    EXPECT_EQ(splashes(), 0);

    // The halves fall into the dispenser's volume and go without a penalty; swipes never cut them.
    swipeThrough(lt::Handle<lt::SceneObject>(roots(lt::LayerTable::kIgnoreRaycast).front()));
    seconds(6);
    EXPECT_TRUE(roots(lt::LayerTable::kIgnoreRaycast).empty());
    EXPECT_EQ(manager()->Score(), 11);
}

TEST_F(CutFruitScene, OnlyMissesEndTheGameAtDifficultyTwoAfterFourFruits) {
    play(2);
    std::vector<std::string> shown;
    for (int i = 0; i < 60 * 30 && !active("GameCanvas/PanelOver"); ++i) {
        h.step();
        if (shown.empty() || shown.back() != score()) shown.push_back(score());
    }
    ASSERT_TRUE(active("GameCanvas/PanelOver"));
    // 10 → 7 → 4 → 1 → 0 (two fruits may land in one frame, so a step can be skipped on the label).
    const std::vector<std::string> steps = {"10", "7", "4", "1", "0"};
    auto next = steps.begin();
    for (const std::string& s : shown) {
        next = std::find(next, steps.end(), s);
        EXPECT_NE(next, steps.end()) << s;
    }
    EXPECT_EQ(shown.back(), "0");
    EXPECT_EQ(label("GameCanvas/PanelOver/Card/TextOverScore"), "0");
    EXPECT_EQ(label("GameCanvas/PanelOver/Card/TextOverHistory"), "历史最佳：0");
    EXPECT_TRUE(h.logContains("游戏结束 得分:0 历史最佳：0"));
    EXPECT_TRUE(dispenser()->pause);
    // Over: the fruits still falling cost nothing, and no more waves come.
    const int thrown = dispenser()->Thrown();
    seconds(5);
    EXPECT_EQ(dispenser()->Thrown(), thrown);
    EXPECT_EQ(manager()->Score(), 0);
}

TEST_F(CutFruitScene, TheCountdownEndsTheGameWithTheBestRecordedACutAfterTheEndScoresNothingAndPlayAgainStartsAtOnce) {
    GameStatic::GameTrainDifficulty = 0;
    open();
    EXPECT_EQ(time(), "05:00");
    EXPECT_EQ(score(), "10");
    manager()->TimeCountdown = 3;
    manager()->OnPlayBtnOnClick();
    h.step();
    dispenser()->LoadLevel = 3; // the first wave only
    for (lt::SceneObject* f : fruits()) h.engine().destroy(f);
    seconds(1.02f);
    EXPECT_EQ(time(), "00:02");
    seconds(2.1f);
    ASSERT_TRUE(active("GameCanvas/PanelOver"));
    EXPECT_EQ(time(), "00:00");
    EXPECT_EQ(prefs->getInt("CutFruitBest", 0), 10);
    EXPECT_EQ(label("GameCanvas/PanelOver/Card/TextOverHistory"), "历史最佳：10");

    // A fruit still in the air after the end is cut, and the score stays.
    lt::SceneObject* late = dispenser()->Spawn();
    ASSERT_TRUE(late);
    seconds(1.2f);
    lt::Handle<lt::SceneObject> handle(late);
    cutByRay(late);
    EXPECT_FALSE(handle.get());
    EXPECT_EQ(manager()->Score(), 10);
    EXPECT_EQ(label("GameCanvas/PanelOver/Card/TextOverScore"), "10");

    shell()->LoadScene(false);
    h.step(2);
    EXPECT_TRUE(active("GameCanvas/PanelGame"));
    EXPECT_FALSE(active("GameCanvas/PanelMain"));
    ASSERT_TRUE(manager()->Started());
    EXPECT_EQ(score(), "10");
    EXPECT_EQ(time(), "05:00");
    EXPECT_FALSE(fruits().empty()) << "the first wave of the new game";
    // The old scene going put its layer rules back; the new game's fruits still pass through each other.
    EXPECT_TRUE(h.engine().service<lt::Physics3DWorld>()->layerCollisionIgnored(lt::LayerTable::kTransparentFX, lt::LayerTable::kTransparentFX));
}

TEST_F(CutFruitScene, LeavingTheGameGivesTheWorldItsLayerRulesBack) {
    play(0);
    h.step();
    auto* world = h.engine().service<lt::Physics3DWorld>();
    EXPECT_TRUE(world->layerCollisionIgnored("TransparentFX", "TransparentFX"));
    EXPECT_TRUE(world->layerCollisionIgnored("Ignore Raycast", "Ignore Raycast"));
    leave();
    EXPECT_FALSE(world->layerCollisionIgnored("TransparentFX", "TransparentFX"));
    EXPECT_FALSE(world->layerCollisionIgnored("TransparentFX", "Ignore Raycast"));
}

TEST_F(CutFruitScene, WhilePausedNoWavesNoCountdownNoPenaltiesAndCutsScoreNothing) {
    play(0);
    seconds(1.3f);
    ASSERT_FALSE(fruits().empty());
    const std::string before = time();
    shell()->BtnSettings();
    h.step();
    ASSERT_TRUE(manager()->Paused());
    const int thrown = dispenser()->Thrown();

    // A swipe over the settings panel belongs to the panel; a cut made anyway scores nothing.
    lt::Handle<lt::SceneObject> fruit(fruits().front());
    swipeThrough(fruit);
    ASSERT_TRUE(fruit.get());
    cutByRay(fruit.get());
    EXPECT_FALSE(fruit.get());
    EXPECT_EQ(manager()->Score(), 10);

    // Fruits in the air keep flying and fall back without costing points.
    seconds(6);
    EXPECT_TRUE(fruits().empty());
    EXPECT_EQ(dispenser()->Thrown(), thrown);
    EXPECT_EQ(time(), before);
    EXPECT_EQ(score(), "10");

    shell()->BtnCloseSettings();
    seconds(1.5f);
    EXPECT_NE(time(), before);
    EXPECT_GT(dispenser()->Thrown(), thrown);
}

TEST_F(CutFruitScene, ACourseDifficultyOfThreeOrMoreAsksAndTheRestartKeepsTheChoice) {
    play(3);
    EXPECT_TRUE(active("GameCanvas/PanelMain/PanelDifficulty"));
    EXPECT_FALSE(manager()->Started());
    shell()->BtnChooseDifficulty(2);
    h.step();
    EXPECT_EQ(dispenser()->Thrown(), 4);
    EXPECT_EQ(prefs->getInt("CutFruitDiffent", -1), 2);
    shell()->LoadScene(false);
    h.step(3);
    ASSERT_TRUE(manager()->Started());
    EXPECT_EQ(manager()->CutFruitDiffent, 2);
    EXPECT_FALSE(active("GameCanvas/PanelMain"));
}

} // namespace
