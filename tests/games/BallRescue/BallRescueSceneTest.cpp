// The ball game's scene as shipped, in the headless harness with the 3D world, injected drags, a fixed seed
// and real stored preferences: the stack turns under the drag, the ball breaks tiers and scores, a spike
// ends the game with the best score recorded, a restart plays at once, and the bottom opens a lock.
#include "engine/physics3d/Physics3D.h"
#include "engine/world3d/MeshFilter.h"
#include "engine/ui/Text.h"
#include "engine/world3d/MeshRenderer.h"
#include "games/BallRescue/BallRescueGamePlay.h"
#include "games/BallRescue/BallRescueTier.h"
#include "games/BallRescue/BallRescueTypes.h"
#include "app/stimulus/StimulusColors.h"
#include "games/common/GameColorTint.h"
#include "games/common/GameResets.h"
#include "games/common/GameShell.h"
#include "tests/games/GameSceneFixture.h"

#include <cmath>
#include <functional>

namespace {

void registerAll(lt::Engine& e) {
    lt::registerPhysics3DTypes(e);
    lt::installPhysics3D(e);
    RegisterBallRescue(e);
}

class BallRescueScene : public lt::test::GameSceneFixture {
protected:
    BallRescueScene()
        : GameSceneFixture("BallRescue", "Assets/HotUpdateAsset/Stereoscopic/Ster_0/BallRescue/BallRescue.scene", &registerAll) {}
    void SetUp() override {
        GameResets::Run();
        GameSceneFixture::SetUp();
    }
    void TearDown() override {
        GameSceneFixture::TearDown();
        GameResets::Run();
    }

    BallRescueGamePlay* play() { return BallRescueGamePlay::Instance; }
    BallRescueTouchRotate* touch() { return BallRescueTouchRotate::Instance; }
    GameShell* shell() { return find("GameCanvas")->getComponent<GameShell>(); }
    std::string label(const std::string& path) { return find(path)->getComponent<lt::Text>()->text; }

    /// Turns the stack so that the point at `localAngle` degrees on the tier's ring is under the ball.
    void bringUnderBall(BallRescuePlatformObj* tier, float localAngle) {
        const float a = localAngle * 3.14159265f / 180.f;
        const lt::Vec3 local(std::cos(a) * tier->SpotRadius, 0, std::sin(a) * tier->SpotRadius);
        float best = 0, bestD = 1e9f;
        for (int yaw = 0; yaw < 360; ++yaw) {
            touch()->SetYaw(float(yaw));
            const lt::Vec3 w = tier->transform().transformPoint(local);
            const float d = std::hypot(w.x, w.z + 1.286f);
            if (d < bestD) {
                bestD = d;
                best = float(yaw);
            }
        }
        touch()->SetYaw(best);
    }
    /// A glass spot on `tier` with no obstacle near it (local degrees), or -1.
    float clearGlass(BallRescuePlatformObj* tier) {
        for (auto& h : tier->TouMingHuan) {
            lt::SceneObject* seg = h.get();
            const float mid = seg->getComponent<lt::MeshFilter>()->startAngle + 15.f;
            bool blocked = false;
            for (auto& o : tier->SpawnedObjects) {
                if (!o.get()) continue;
                const lt::Vec3 p = tier->transform().inverseTransformPoint(o.get()->transform().position());
                if (std::hypot(p.x, p.z) < 0.3f) {
                    blocked = true; // a rotating piece: anywhere
                    continue;
                }
                float ang = std::atan2(p.z, p.x) * 180.f / 3.14159265f;
                blocked |= std::fabs(std::remainder(ang - mid, 360.f)) < 40.f;
            }
            if (!blocked) return mid;
        }
        return -1;
    }
    /// Breaks the top tier through a clear glass spot: true when the score grew within two seconds.
    bool breakTop() {
        BallRescuePlatformObj* top = play()->TopTier();
        if (!top) return false;
        top->ClearObstacles(); // the test steers through; obstacles are tested on their own
        const float spot = clearGlass(top);
        if (spot < 0) return false;
        const int before = BallRescueGlobal::score;
        for (int i = 0; i < 120 && BallRescueGlobal::score == before && !play()->Over(); ++i) {
            if (!top->turn) bringUnderBall(top, spot);
            h.step();
        }
        return BallRescueGlobal::score > before;
    }
};

TEST_F(BallRescueScene, TheMenuBuildsTwentyTiersAndADragOfFiftyPixelsTurnsTheStackFourteenDegrees) {
    open();
    EXPECT_TRUE(active("GameCanvas/PanelMain"));
    ASSERT_TRUE(play());
    EXPECT_EQ(play()->Tiers().size(), 20u);
    EXPECT_EQ(label("GameCanvas/PanelMain/Best"), "历史最佳: 0");
    // The stimuli are exact: the ball pure red, the spikes pure blue, both unlit.
    auto* ballLook = find("Ball/Body")->getComponent<lt::MeshRenderer>();
    EXPECT_EQ(ballLook->color, lt::Color(1, 0, 0, 1));
    EXPECT_FALSE(ballLook->lit);
    auto* spikeLook = find("BallRescue/Templates/ZhangAiWu")->getComponent<lt::MeshRenderer>();
    EXPECT_EQ(spikeLook->color, lt::Color(0, 0, 1, 1));
    EXPECT_FALSE(spikeLook->lit);
    // The top tier sits at height 0; no tier carries anything before the first break.
    EXPECT_NEAR(play()->TopTier()->transform().position().y, 0.f, 1e-4f);
    for (BallRescuePlatformObj* t : play()->Tiers()) EXPECT_TRUE(t->SpawnedObjects.empty());

    h.tap(canvasPoint(540, 1590)); // play
    EXPECT_TRUE(active("GameCanvas/PanelGame"));
    EXPECT_EQ(label("GameCanvas/PanelGame/Info/Current/Text"), "1");
    EXPECT_EQ(label("GameCanvas/PanelGame/Info/Next/Text"), "2");
    h.step(2);
    const float yaw = touch()->Yaw();
    h.pointerDown({300, 1000});
    h.step();
    h.pointerMove({350, 1000});
    h.step();
    EXPECT_NEAR(touch()->Yaw(), yaw - 14.f, 1e-3f);
    h.pointerMove({340, 1000});
    h.step();
    EXPECT_NEAR(touch()->Yaw(), yaw - 7.f, 1e-3f);
    h.pointerUp({340, 1000});
    h.step();
}

TEST_F(BallRescueScene, BreakingTiersScoresASpikeEndsTheGameWithTheBestAndARestartPlaysAtOnce) {
    open();
    h.tap(canvasPoint(540, 1590));
    h.advance(0.5);
    int broken = 0;
    for (int i = 0; i < 4; ++i) broken += breakTop() ? 1 : 0;
    ASSERT_EQ(broken, 4);
    const int score = BallRescueGlobal::score;
    EXPECT_GE(score, 4);
    EXPECT_EQ(label("GameCanvas/PanelGame/Score"), std::to_string(score));
    EXPECT_EQ(prefs->getInt("BallRescue_SCORE"), score);
    EXPECT_EQ(play()->Tiers().size(), 16u);
    EXPECT_EQ(BallRescueGlobal::Played("hit glass"), 4);

    // A spike under the ball ends the game.
    BallRescuePlatformObj* top = play()->TopTier();
    top->ClearObstacles();
    lt::SceneObject* placed = h.engine().instantiate(*play()->ZhangAiWu.get(), top->SpawnPoints[0].get());
    placed->transform().setLocalPosition(play()->ZhangAiPos);
    placed->setActive(true);
    top->SpawnedObjects.emplace_back(placed);
    for (int i = 0; i < 180 && !play()->Over(); ++i) {
        bringUnderBall(top, 15.f);
        h.step();
    }
    ASSERT_TRUE(play()->Over());
    h.step();
    EXPECT_TRUE(active("GameCanvas/PanelOver"));
    EXPECT_EQ(label("GameCanvas/PanelOver/Card/TextOverScore"), std::to_string(score));
    EXPECT_EQ(label("GameCanvas/PanelOver/Card/TextOverHistory"), "历史最佳: " + std::to_string(score));
    EXPECT_EQ(BallRescueGlobal::Played("death"), 1);
    EXPECT_EQ(prefs->getInt("BallRescue_CURRENT_LEVEL"), 0); // a loss keeps the level

    // The over panel's again button reloads straight into play: the same level, score 0.
    BallRescueGameView* view = find("BallRescue")->getComponent<BallRescueGameView>();
    view->OnbtnRestartClick(false);
    h.step(3);
    EXPECT_FALSE(GameStatic::IsGameMain);
    EXPECT_TRUE(active("GameCanvas/PanelGame"));
    EXPECT_FALSE(active("GameCanvas/PanelMain"));
    EXPECT_EQ(BallRescueGlobal::score, 0);
    EXPECT_EQ(label("GameCanvas/PanelMain/Best"), "历史最佳: " + std::to_string(score));
}

TEST_F(BallRescueScene, TheSettingsPanelStopsTheClock) {
    open();
    h.tap(canvasPoint(540, 1590));
    h.advance(0.3);
    shell()->BtnSettings();
    h.step(2);
    const lt::Vec3 at = play()->Ball()->transform().position();
    h.advance(1.0);
    EXPECT_EQ(play()->Ball()->transform().position(), at);
    shell()->BtnCloseSettings();
    h.advance(0.3);
    EXPECT_NE(play()->Ball()->transform().position(), at);
}

TEST_F(BallRescueScene, ClearingEveryTierOpensOneLockOfTheCageAndWinsOnce) {
    open();
    h.tap(canvasPoint(540, 1590));
    h.advance(0.5);
    for (int i = 0; i < 20 && !play()->Tiers().empty(); ++i) ASSERT_TRUE(breakTop()) << "tier " << i;
    EXPECT_TRUE(play()->Tiers().empty());
    for (int i = 0; i < 60 * 6 && !play()->Won(); ++i) h.step();
    ASSERT_TRUE(play()->Won());
    EXPECT_EQ(prefs->getInt("BallRescue_LOCKED_NUM19"), 2);
    EXPECT_GT(BallRescueGlobal::Played("hit plat"), 0); // bounces on the bottom and its button
    EXPECT_EQ(BallRescueGlobal::Played("Win"), 1);
    EXPECT_EQ(prefs->getInt("BallRescue_CURRENT_LEVEL"), 1);
    EXPECT_TRUE(active("GameCanvas/WinPanel"));
    EXPECT_EQ(label("GameCanvas/WinPanel/Card/BestScore"), "历史最佳: " + std::to_string(prefs->getInt("BallRescue_SCORE")));
    play()->GameWin(false);
    EXPECT_EQ(play()->WinCalls(), 1);
    EXPECT_EQ(BallRescueGlobal::levelNum, 1);
}

TEST_F(BallRescueScene, AnEmptyBandListTemplateListOrNoTiersFailWithAClearError) {
    open();
    const auto bands = play()->levelMessage;
    const auto templates = play()->gameObjs0;
    struct Case {
        const char* what;
        std::function<void(BallRescueGamePlay&)> spoil;
        const char* logged;
    };
    const Case cases[] = {
        {"no bands", [](BallRescueGamePlay& p) { p.levelMessage.clear(); }, "no difficulty bands"},
        {"no templates", [](BallRescueGamePlay& p) { p.gameObjs0.clear(); }, "no tier templates"},
        {"no tiers", [](BallRescueGamePlay& p) { p.tier = 0; }, "the tier count is 0"},
    };
    for (const Case& c : cases) {
        play()->levelMessage = bands;
        play()->gameObjs0 = templates;
        play()->tier = 20;
        c.spoil(*play());
        EXPECT_FALSE(play()->BuildLevel()) << c.what;
        EXPECT_TRUE(h.logContains(c.logged)) << c.what;
    }
}

TEST_F(BallRescueScene, WithoutADragTheBallBouncesOnTheTopTierAndSplashes) {
    open();
    h.tap(canvasPoint(540, 1590));
    BallRescuePlatformObj* top = play()->TopTier();
    const float floor = top->transform().position().y;
    float lowest = 1e9f;
    for (int i = 0; i < 240; ++i) {
        h.step();
        lowest = std::min(lowest, play()->Ball()->transform().position().y);
    }
    // The top tier is turned so that the ball starts over its solid part: it bounces there and never falls.
    EXPECT_EQ(play()->TopTier(), top);
    EXPECT_GE(play()->Ball()->Bounces(), 2);
    EXPECT_GT(lowest, floor);
    EXPECT_GT(BallRescueGlobal::Played("hit plat"), 1);
    ASSERT_TRUE(BallRescuePoolManager::Instance().Pool("Ball0"));
    EXPECT_FALSE(BallRescuePoolManager::Instance().Pool("Ball0")->InstanceList.empty()); // splashes
    EXPECT_GE(pass->stats().worldRecorded, 20u); // the tiers, the ball and its shadow in view
}

TEST_F(BallRescueScene, BuyingTwiceSpendsOnceAndALockedSkinIsNeverStarted) {
    prefs->setInt("BallRescue_COINS", 200);
    open();
    BallRescueSkinView* skins = find("GameCanvas/SkinPanel")->getComponent<BallRescueSkinView>();
    skins->BtnOpen();
    h.step(); // the carousel starts centred on the current skin
    skins->Centre(1);
    skins->BtnBuy();
    skins->BtnBuy(); // a double tap in one frame
    h.step();
    skins->BtnBuy(); // and again once bought
    h.step();
    EXPECT_EQ(prefs->getInt("BallRescue_COINS"), 0);
    EXPECT_EQ(prefs->getString("BallRescue_LOCKED1"), "false");
    EXPECT_EQ(label("GameCanvas/PanelMain/Coins/Text"), "0");
    EXPECT_EQ(label("GameCanvas/PanelGame/Coins/Text"), "0");
    skins->Centre(2);
    skins->BtnBuy(); // no coins left: the message, nothing bought
    h.step();
    EXPECT_EQ(prefs->getInt("BallRescue_COINS"), 0);
    EXPECT_TRUE(BallRescueCarManager::Instance().Car(2)->Locked());
    EXPECT_TRUE(active("GameCanvas/SkinPanel/Card/Message"));

    // Start on a locked skin: the button is hidden, and a press that comes anyway gives nothing away.
    EXPECT_FALSE(active("GameCanvas/SkinPanel/Card/BtnStart"));
    skins->BtnStart();
    h.step(2);
    EXPECT_TRUE(BallRescueCarManager::Instance().Car(2)->Locked());
    EXPECT_EQ(BallRescueCarManager::Instance().currentCar->id, 0);
    EXPECT_EQ(prefs->getInt("BallRescue_CURRENT_CAR", 0), 0);
    EXPECT_TRUE(active("GameCanvas/SkinPanel"));
    EXPECT_FALSE(shell()->Playing());
    // The bought one starts the game with it.
    skins->Centre(1);
    skins->BtnStart();
    h.step(2);
    EXPECT_EQ(prefs->getInt("BallRescue_CURRENT_CAR"), 1);
    EXPECT_EQ(BallRescueSkinView::Id, 1);
    EXPECT_TRUE(shell()->Playing());
    EXPECT_EQ(play()->Ball()->colorId, 1);
}

TEST_F(BallRescueScene, WithEverySkinWonTheBottomButtonDoesNothing) {
    for (int i = 1; i < 20; ++i) prefs->setString("BallRescue_LOCKED" + std::to_string(i), "false");
    open();
    h.tap(canvasPoint(540, 1590));
    h.step(2);
    BallRescueLastPlatformObj* last = play()->LastPlatform();
    ASSERT_TRUE(last);
    last->Show();
    EXPECT_FALSE(last->showObjs[0].get()->activeSelf()); // no cage: nothing to win
    last->m_AnNuiObj.get()->getComponent<BallRescueAnNuiObj>()->Press();
    h.advance(4);
    EXPECT_FALSE(last->Unlocked());
    EXPECT_TRUE(touch()->Enabled);
    EXPECT_EQ(play()->WinCalls(), 0);
    EXPECT_EQ(BallRescueGlobal::Played("Win"), 0);
    for (int i = 1; i < 20; ++i) EXPECT_EQ(prefs->getInt("BallRescue_LOCKED_NUM" + std::to_string(i), 3), 3);
}

TEST_F(BallRescueScene, LeavingTheCourseForgetsTheRunTheRewardFlagAndTheSkinChoice) {
    prefs->setInt("BallRescue_COINS", 300);
    open();
    EXPECT_EQ(BallRescuePlayer::Instance().Coins(), 300);
    BallRescueGlobal::score = 7;
    BallRescueGlobal::levelNum = 2;
    BallRescueGamePlay::m_Reward = true;
    BallRescueGameView::isMain = false;
    BallRescueSkinView::Id = 4;
    BallRescueGlobal::PlayAudio("Win");
    prefs->setInt("BallRescue_COINS", 20); // changed behind the game's back: read again once the course is left
    leave();
    GameResets::Run(); // what leaving through the in-course overlay runs
    EXPECT_EQ(BallRescueGamePlay::Instance, nullptr);
    EXPECT_EQ(BallRescueTouchRotate::Instance, nullptr);
    EXPECT_EQ(BallRescueGlobal::Instacne, nullptr);
    EXPECT_EQ(BallRescueGlobal::score, 0);
    EXPECT_EQ(BallRescueGlobal::levelNum, 0);
    EXPECT_FALSE(BallRescueGamePlay::m_Reward);
    EXPECT_TRUE(BallRescueGameView::isMain);
    EXPECT_EQ(BallRescueSkinView::Id, 0);
    EXPECT_EQ(BallRescueGlobal::Played("Win"), 0);
    EXPECT_EQ(BallRescuePlayer::Instance().Coins(), 20);
}

} // namespace

namespace {

TEST_F(BallRescueScene, TunedGlassesColoursReachTheBallAndTheSpikes) {
    StimulusColors::SetRed(lt::Color::hex(0xE00800));
    StimulusColors::SetBlue(lt::Color::hex(0x0008EB));
    open();
    ASSERT_TRUE(play());
    EXPECT_EQ(find("Ball/Body")->getComponent<lt::MeshRenderer>()->color, lt::Color::hex(0xE00800));
    // A spike placed on a tier takes the tuned blue.
    BallRescuePlatformObj* top = play()->TopTier();
    lt::SceneObject* spike = h.engine().instantiate(*play()->ZhangAiWu.get(), top->SpawnPoints[0].get());
    spike->setActive(true);
    EXPECT_EQ(spike->getComponent<lt::MeshRenderer>()->color, lt::Color::hex(0x0008EB));
    StimulusColors::Reset();
}

} // namespace
