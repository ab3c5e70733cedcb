/*
 * Drives the built scene with taps and reads its state back from the live objects. The lookups go
 * by path, so the scene has to be open before any of them runs; startGame() opens it and presses
 * play. From there holes() gathers the items of the maps in use, waitForPicture() polls them step
 * by step until one can be tapped, and at() turns that item into the point to tap.
 */
#pragma once
// The whack-a-mole scene from its built package, with its manager and helpers for its holes.
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "games/WhackMole/WhackMoleTypes.h"
#include "games/WhackMole/WhackMole_GameManager.h"
#include "games/WhackMole/WhackMole_Item.h"
#include "games/common/GameShell.h"
#include "tests/games/GameSceneFixture.h"

namespace WhackMole::test {

class WhackMoleFixture : public lt::test::GameSceneFixture {
protected:
    WhackMoleFixture()
        : GameSceneFixture("WhackMole", "Assets/HotUpdateAsset/FineVision/Fine_0/WhackMole/WhackMole.scene", &RegisterWhackMole) {}

    WhackMole_GameManager* game() { return find("WhackMole")->getComponent<WhackMole_GameManager>(); }
    GameShell* shell() { return find("GameCanvas")->getComponent<GameShell>(); }
    std::string label(const std::string& path) { return find(path)->getComponent<lt::Text>()->text; }

    void startGame() {
        open();
        h.tap(canvasPoint(540, 1590));
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_TRUE(game()->IsStartGame);
        h.step();
    }
    // Items of maps that were not chosen are left out, as their objects are inactive. Each child
    // of a map must have an object named Item.
    std::vector<WhackMole_Item*> holes() {
        std::vector<WhackMole_Item*> out;
        for (auto& m : game()->mapObjList)
            if (m.get() && m.get()->activeInHierarchy())
                for (std::size_t i = 0; i < m.get()->childCount(); ++i)
                    if (auto* item = m.get()->child(i)->find("Item")->getComponent<WhackMole_Item>()) out.push_back(item);
        return out;
    }
    /// Steps until a hole shows a picture fully (good or wrong as asked); nullptr after `seconds`.
    WhackMole_Item* waitForPicture(bool good, double seconds = 20) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            // Ids 0 to 2 are the good pictures, 3 and up the wrong ones.
            for (WhackMole_Item* item : holes())
                if (item->Tappable() && (item->Id < 3) == good) return item;
            h.step();
        }
        return nullptr;
    }
    // The position goes to h.tap as it stands, without screenOf().
    static lt::Vec2 at(const lt::Component& c) {
        const lt::Vec3 p = c.transform().position();
        return {p.x, p.y};
    }
};

} // namespace WhackMole::test
