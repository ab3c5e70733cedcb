/*
 * Adds the common game types, then the knife, manager and fruit components. CFFManager stands for
 * the whole group: if it is registered, the other two are skipped as well.
 */
#include "games/AllCutFruitFruit/AllCutFruitFruitTypes.h"

#include "engine/core/Engine.h"
#include "games/AllCutFruitFruit/CFFFruitItem.h"
#include "games/AllCutFruitFruit/CFFKnife.h"
#include "games/AllCutFruitFruit/CFFManager.h"
#include "games/common/GamesCommon.h"

void RegisterAllCutFruitFruit(lt::Engine& engine) {
    using namespace AllCutFruitFruit;
    RegisterGamesCommon(engine);
    lt::TypeRegistry& t = engine.types();
    if (t.find("CFFManager")) return;
    t.add<CFFManager>("CFFManager");
    t.add<CFFKnife>("CFFKnife");
    t.add<CFFFruitItem>("CFFFruitItem");
}
