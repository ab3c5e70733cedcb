#pragma once
// The matching scene from its built package, with its manager and helpers that tap its pictures.
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "games/MatchingMaster/MatchingGameManager.h"
#include "games/MatchingMaster/MatchingMasterTypes.h"
#include "games/common/GameShell.h"
#include "tests/games/GameSceneFixture.h"

namespace MatchingMaster::test {

class MatchingMasterFixture : public lt::test::GameSceneFixture {
protected:
    MatchingMasterFixture()
        : GameSceneFixture("MatchingMaster", "Assets/HotUpdateAsset/FusedVision/Fuse_0/MatchingMaster/MatchingMaster.scene",
                           &RegisterMatchingMaster) {}
    void SetUp() override {
        GameSceneFixture::SetUp();
        MatchingGameManager::ResetStatics();
    }

    MatchingGameManager* game() { return find("MatchingMaster")->getComponent<MatchingGameManager>(); }
    GameShell* shell() { return find("GameCanvas")->getComponent<GameShell>(); }
    std::string label(const std::string& path) { return find(path)->getComponent<lt::Text>()->text; }

    /// Waits until the game shows a board with at least one match (a board without one is dealt again).
    void waitForBoard() {
        for (int i = 0; i < 20 && !(game() && game()->TrueImages() > 0 && !game()->Pictures().empty()); ++i) h.step();
        ASSERT_GT(game()->TrueImages(), 0);
        h.step();
    }
    /// Opens the scene, presses the menu's play button and waits for the board.
    void startGame() {
        open();
        h.tap(canvasPoint(540, 1590));
        waitForBoard();
    }
    static lt::Vec2 at(lt::SceneObject& o) {
        const lt::Vec3 p = o.transform().position();
        return {p.x, p.y};
    }
    /// The board's pictures that match (true) or not.
    std::vector<lt::SceneObject*> pictures(bool matching) {
        std::vector<lt::SceneObject*> out;
        for (auto& [pic, match] : game()->Pictures())
            if (match == matching && pic.get()) out.push_back(pic.get());
        return out;
    }
    void tap(lt::SceneObject* o) {
        h.tap(at(*o));
        h.step();
    }
};

} // namespace MatchingMaster::test
