/*
 * Adds the game's component types to an engine's registry after the common ones, and hooks a reset
 * that puts the static isGame flag back to false.
 */
#include "games/Vodezuzu/VodezuzuTypes.h"

#include "engine/core/Engine.h"
#include "games/Vodezuzu/VodezuzuGameManager.h"
#include "games/Vodezuzu/VodezuzuMove.h"
#include "games/Vodezuzu/VodezuzuPlayer.h"
#include "games/common/GameResets.h"
#include "games/common/GamesCommon.h"

void RegisterVodezuzu(lt::Engine& engine) {
    RegisterGamesCommon(engine);
    lt::TypeRegistry& t = engine.types();
    if (t.find("VodezuzuGameManager")) return;
    // A static initializer runs once per process, so a second engine gets its types without adding
    // the reset twice.
    static const bool hooked = [] {
        GameResets::Add([] { VodezuzuGameManager::isGame = false; });
        return true;
    }();
    (void)hooked;
    t.add<VodezuzuGameManager>("VodezuzuGameManager");
    t.add<VodezuzuPlayer>("VodezuzuPlayer");
    t.add<VodezuzuMove>("VodezuzuMove");
}
