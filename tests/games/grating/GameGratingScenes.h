#pragma once
// Every game scene as the content tool built it, with every game's types: the fixture for the checks that
// each course plays its grating behind the game.
#include "app/training/raster/RasterManager.h"
#include "app/training/raster/TypeRunRaster.h"
#include "engine/physics3d/Physics3D.h"
#include "program/Games.h"
#include "tests/games/GameSceneFixture.h"

namespace grating_test {

/// A game package and the path of one of its scene documents in the package bundle.
struct GameScene {
    const char* package;
    const char* path;
};

inline void RegisterEveryGame(lt::Engine& e) {
    lt::registerPhysics3DTypes(e);
    lt::installPhysics3D(e);
    RegisterGames(e);
}

class GameSceneWithGrating : public lt::test::GameSceneFixture {
protected:
    explicit GameSceneWithGrating(const GameScene& s) : GameSceneFixture(s.package, s.path, &RegisterEveryGame) {}

    RasterManager* manager() {
        auto all = h.engine().findObjectsOfType<RasterManager>();
        return all.size() == 1 ? all.front() : nullptr;
    }
    /// The sliding layer of the grating (the test grating slides).
    lt::RectTransform* slideLayer() {
        RasterManager* m = manager();
        TypeRunRaster* run = m ? m->TypeRun.get() : nullptr;
        return run && !run->TypeTransform.empty() ? run->TypeTransform[0].get() : nullptr;
    }
};

} // namespace grating_test
