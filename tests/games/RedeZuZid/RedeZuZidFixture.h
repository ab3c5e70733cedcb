#pragma once
// The line-drawing game's package as built: the title scene ("RedeZuZid" and "RedeZuZidHome") and the
// level scene ("RedeZuZidLevel"), in the headless harness with real stored preferences.
#include "engine/media/AudioSystem.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/ui/Text.h"
#include "games/RedeZuZid/RedeZuZidTypes.h"
#include "games/RedeZuZid/SMPCreatures.h"
#include "games/RedeZuZid/SMPDrawingManager.h"
#include "games/RedeZuZid/SMPGame.h"
#include "games/RedeZuZid/SMPHome.h"
#include "tests/games/GameSceneFixture.h"

namespace RedeZuZid::test {

inline constexpr const char* kScenes = "Assets/HotUpdateAsset/FineVision/Fine_0/RedeZuZid/";

class RedeZuZidFixture : public lt::test::GameSceneFixture {
protected:
    RedeZuZidFixture() : GameSceneFixture("RedeZuZid", std::string(kScenes) + "RedeZuZidHome.scene", &RegisterRedeZuZid) {}

    void SetUp() override {
        GameSceneFixture::SetUp();
        if (HasFatalFailure()) return;
        lt::installAudio(h.engine(), lt::AudioConfig{.headless = true}); // the music and sound settings are heard
        for (const char* s : {"RedeZuZidHome", "RedeZuZidLevel"})
            h.engine().addSceneSource(std::make_shared<lt::test::BundleSceneSource>(s, std::string(kScenes) + s + ".scene", bundle));
    }

    /// Loads the level scene for a stored level index and runs its first frames.
    void openLevel(int level) {
        prefs->setInt(kCurrentLevelKey, level);
        ASSERT_TRUE(h.engine().loadSceneNow(kLevelScene)) << lastError();
        if (!pass) pass = &lt::installSceneRenderer(h.engine(), renderer);
        h.step(2);
    }
    SMPGameController* game() { return SMPGameController::instance; }
    SMPUIManager* ui() { return find("Game")->getComponent<SMPUIManager>(); }
    SMPDrawingManager* draw() { return find("DrawingManager")->getComponent<SMPDrawingManager>(); }
    std::string label(const std::string& path) { return find(path)->getComponent<lt::Text>()->text; }
    SMPState state() { return game() ? game()->currentState : SMPState::DRAWING; }
    std::string currentScene() { return h.engine().activeScene().name(); }

    /// Draws a stroke through world points: press, one point a frame, a short hold at the end, release.
    void stroke(const std::vector<lt::Vec2>& points, int holdFrames = 6) {
        ASSERT_FALSE(points.empty());
        h.pointerDown(screenOf(lt::Vec3(points.front(), 0)));
        h.step();
        for (lt::Vec2 p : points) {
            h.pointerMove(screenOf(lt::Vec3(p, 0)));
            h.step();
        }
        for (int i = 0; i < holdFrames; ++i) h.step();
        h.pointerUp(screenOf(lt::Vec3(points.back(), 0)));
        h.step();
    }
    /// Runs virtual time until the result shows (or `seconds` pass).
    void playOut(double seconds) {
        for (double t = 0; t < seconds && !ui()->ResultShown(); t += 0.25) h.advance(0.25);
    }
};

} // namespace RedeZuZid::test
