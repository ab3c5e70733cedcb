/*
 * Registers the common types, then this game's two components, using the manager's name as the
 * sign that an engine already has both.
 */
#include "games/WhackMole/WhackMoleTypes.h"

#include "engine/core/Engine.h"
#include "games/WhackMole/WhackMole_GameManager.h"
#include "games/WhackMole/WhackMole_Item.h"
#include "games/common/GamesCommon.h"

void RegisterWhackMole(lt::Engine& engine) {
    RegisterGamesCommon(engine);
    lt::TypeRegistry& t = engine.types();
    if (t.find("WhackMole_GameManager")) return;
    t.add<WhackMole_GameManager>("WhackMole_GameManager");
    t.add<WhackMole_Item>("WhackMole_Item");
}
