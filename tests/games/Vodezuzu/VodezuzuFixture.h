#pragma once
// The drag-to-target scene from its built package, with handles on its parts and a drag helper. The world
// input is installed as in the app: the move object takes the pointer through it.
#include "app/core/GameStatic.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/worldinput/WorldInput.h"
#include "games/Vodezuzu/VodezuzuGameManager.h"
#include "games/Vodezuzu/VodezuzuMove.h"
#include "games/Vodezuzu/VodezuzuPlayer.h"
#include "games/Vodezuzu/VodezuzuRules.h"
#include "games/Vodezuzu/VodezuzuTypes.h"
#include "games/common/GameShell.h"
#include "tests/games/GameSceneFixture.h"

namespace vodezuzu_test {

inline const lt::Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1};

class VodezuzuScene : public lt::test::GameSceneFixture {
protected:
    VodezuzuScene()
        : GameSceneFixture("Vodezuzu", "Assets/HotUpdateAsset/Simultaneously/Simu_0/Vodezuzu/Vodezuzu.scene",
                           &RegisterVodezuzu) {}
    void SetUp() override {
        GameSceneFixture::SetUp();
        lt::installWorldInput(h.engine());
    }

    VodezuzuGameManager* gm() { return find("Vodezuzu")->getComponent<VodezuzuGameManager>(); }
    GameShell* shell() { return find("GameCanvas")->getComponent<GameShell>(); }
    lt::SceneObject* target() { return find("Vodezuzu/Player"); }
    lt::SceneObject* move() { return find("Vodezuzu/Move"); }
    lt::Vec3 at(lt::SceneObject* o) { return o->transform().position(); }
    lt::Color tint(lt::SceneObject* o) { return o->getComponent<lt::SpriteRenderer>()->color; }
    std::string label(const std::string& path) { return find(path)->getComponent<lt::Text>()->text; }

    /// Opens the scene at a course difficulty and presses play.
    void play(int difficulty, int seconds = 180) {
        GameStatic::GameTrainDifficulty = difficulty;
        open();
        gm()->Timer = seconds;
        h.tap(canvasPoint(540, 1590)); // the menu's play button
        h.step();
    }
    /// Drags the move object from where it stands to `to` and lets go there.
    void dropAt(lt::Vec3 to) {
        h.drag(screenOf(at(move())), screenOf(to), 0.25);
        h.step(2);
    }
    bool apart() {
        const lt::Vec3 a = at(target()), b = at(move());
        return !VodezuzuRules::TooClose({a.x, a.y}, {b.x, b.y}, gm()->Apart());
    }
};

} // namespace vodezuzu_test
