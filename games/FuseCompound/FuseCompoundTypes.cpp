/*
 * Makes the game's five component types known to the engine by name, after the common ones they
 * share.
 */
#include "games/FuseCompound/FuseCompoundTypes.h"

#include "engine/core/Engine.h"
#include "games/FuseCompound/FuseComFruit.h"
#include "games/FuseCompound/FuseComFruitManager.h"
#include "games/FuseCompound/FuseComGameManager.h"
#include "games/FuseCompound/FuseComLineManager.h"
#include "games/FuseCompound/FuseComUIManager.h"
#include "games/common/GamesCommon.h"

void RegisterFuseCompound(lt::Engine& engine) {
    using namespace CompoundBigWatermelon;
    RegisterGamesCommon(engine);
    lt::TypeRegistry& t = engine.types();
    // One name stands for the whole group: if it is already registered, a repeated call adds none
    // of them again.
    if (t.find("FuseComFruit")) return;
    t.add<FuseComFruit>("FuseComFruit");
    t.add<FuseComFruitManager>("FuseComFruitManager");
    t.add<FuseComGameManager>("FuseComGameManager");
    t.add<FuseComLineManager>("FuseComLineManager");
    t.add<FuseComUIManager>("FuseComUIManager");
}
