#include "games/CutFruit/CutFruitTypes.h"

#include "engine/core/Engine.h"
#include "games/CutFruit/CutFruitDispenser.h"
#include "games/CutFruit/CutFruitMouseControl.h"
#include "games/CutFruit/CutFruitObjectKill.h"
#include "games/CutFruit/CutFruitUIManager.h"
#include "games/common/GamesCommon.h"

void RegisterCutFruit(lt::Engine& engine) {
    using namespace CutFruit;
    RegisterGamesCommon(engine);
    lt::TypeRegistry& t = engine.types();
    if (t.find("CutFruitUIManager")) return;
    t.add<CutFruitUIManager>("CutFruitUIManager");
    t.add<CutFruitDispenser>("CutFruitDispenser");
    t.add<CutFruitMouseControl>("CutFruitMouseControl");
    t.add<CutFruitObjectKill>("CutFruitObjectKill");
}
