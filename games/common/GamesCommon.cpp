#include "games/common/GamesCommon.h"

#include "app/core/HotUpdateCtr.h"
#include "engine/core/Engine.h"
#include "games/common/GameColorTint.h"
#include "games/common/GameResets.h"
#include "games/common/GameShell.h"

void RegisterGamesCommon(lt::Engine& engine) {
    static const bool hooked = [] {
        HotUpdateCtr::AddGlobalReset([] { GameResets::Run(); });
        return true;
    }();
    (void)hooked;
    lt::TypeRegistry& t = engine.types();
    if (!t.find("GameShell")) t.add<GameShell>("GameShell");
    if (!t.find("GameColorTint")) t.add<GameColorTint>("GameColorTint");
}
