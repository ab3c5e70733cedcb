/*
 * Joins the shared game code to the app: the hooks are added once per process, the component types
 * to each engine passed in that lacks them.
 */
#include "games/common/GamesCommon.h"

#include "app/core/HotUpdateCtr.h"
#include "app/record/TrainingRecord.h"
#include "engine/core/Engine.h"
#include "games/common/GameColorTint.h"
#include "games/common/GameResets.h"
#include "games/common/GameShell.h"

void RegisterGamesCommon(lt::Engine& engine) {
    // The static's initialiser runs only on the first call, so later calls cannot add the hooks
    // twice.
    static const bool hooked = [] {
        HotUpdateCtr::AddGlobalReset([] { GameResets::Run(); });
        // The training record counts no time while a game's settings panel stops its clock.
        TrainingRecord::AddPauseQuery([](lt::Engine& e) {
            for (GameShell* shell : e.findObjectsOfType<GameShell>())
                if (shell->Paused()) return true;
            return false;
        });
        return true;
    }();
    (void)hooked;
    lt::TypeRegistry& t = engine.types();
    if (!t.find("GameShell")) t.add<GameShell>("GameShell");
    if (!t.find("GameColorTint")) t.add<GameColorTint>("GameColorTint");
}
