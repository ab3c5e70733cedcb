/*
 * Registers the matching game's two component types with an engine and queues its static level and
 * score for resetting.
 */
#include "games/MatchingMaster/MatchingMasterTypes.h"

#include "engine/core/Engine.h"
#include "games/MatchingMaster/MatchingBackdrop.h"
#include "games/MatchingMaster/MatchingGameManager.h"
#include "games/common/GameResets.h"
#include "games/common/GamesCommon.h"

void RegisterMatchingMaster(lt::Engine& engine) {
    RegisterGamesCommon(engine);
    lt::TypeRegistry& t = engine.types();
    if (t.find("MatchingGameManager")) return;
    t.add<MatchingGameManager>("MatchingGameManager");
    t.add<MatchingBackdrop>("MatchingBackdrop");
    static bool resetAdded = false;
    // Types are registered per engine, but this flag is per process, so a second engine does not
    // add the same reset twice.
    if (!resetAdded) {
        resetAdded = true;
        GameResets::Add(&MatchingGameManager::ResetStatics);
    }
}
