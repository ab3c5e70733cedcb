#pragma once
// The merge-fruit scene from its built package, with handles on its managers.
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/ui/Text.h"
#include "games/FuseCompound/FuseComFruit.h"
#include "games/FuseCompound/FuseComFruitManager.h"
#include "games/FuseCompound/FuseComGameManager.h"
#include "games/FuseCompound/FuseComUIManager.h"
#include "games/FuseCompound/FuseCompoundTypes.h"
#include "games/common/GameShell.h"
#include "tests/games/GameSceneFixture.h"

namespace CompoundBigWatermelon::test {

class FuseCompoundFixture : public lt::test::GameSceneFixture {
protected:
    FuseCompoundFixture()
        : GameSceneFixture("FuseCompound", "Assets/HotUpdateAsset/FusedVision/Fuse_0/FuseCompound/FuseCompound.scene",
                           &RegisterFuseCompound) {}

    FuseComUIManager* ui() { return find("FuseCom")->getComponent<FuseComUIManager>(); }
    FuseComFruitManager* fruits() { return find("FuseCom")->getComponent<FuseComFruitManager>(); }
    FuseComGameManager* game() { return find("FuseCom")->getComponent<FuseComGameManager>(); }
    GameShell* shell() { return find("GameCanvas")->getComponent<GameShell>(); }
    std::string label(const std::string& path) { return find(path)->getComponent<lt::Text>()->text; }

    /// Opens the scene, sets the game's seconds, presses the play button and waits for the first fruit.
    void startGame(int seconds = 180) {
        open();
        ui()->Timer = seconds;
        h.tap(canvasPoint(540, 1590)); // the menu's play button
        ASSERT_TRUE(ui()->IsGame());
        h.advance(0.55);
        ASSERT_TRUE(fruits()->CurFruit());
    }
    /// A fruit already in play (dynamic, collider on) at a world point.
    FuseComFruit* place(FuseComFruitSeriesType kind, lt::Vec2 at) {
        return fruits()->SpawnFruit(kind, {at.x, at.y, 0}, fruits()->SpawnPoint(), true);
    }
    int count(FuseComFruitSeriesType kind) {
        int n = 0;
        for (FuseComFruit* f : fruits()->Fruits())
            if (f->FruitType() == kind && !f->Merged()) ++n;
        return n;
    }
    /// A fruit held fixed with its top above the warning line: it counts for the warning and the end.
    void fruitOnTheWarningLine() {
        FuseComFruit* f = place(FuseComFruitSeriesType::Mangosteen, {0, 5.2f});
        f->Body()->setBodyType(lt::RigidbodyType2D::Static);
    }
};

} // namespace CompoundBigWatermelon::test
