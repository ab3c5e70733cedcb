#include "games/DurizUved/DurizUvedTypes.h"

#include "engine/core/Engine.h"
#include "games/DurizUved/HFAnchor.h"
#include "games/DurizUved/HFManager.h"
#include "games/DurizUved/HFPre.h"
#include "games/common/GamesCommon.h"

void RegisterDurizUved(lt::Engine& engine) {
    RegisterGamesCommon(engine);
    lt::TypeRegistry& t = engine.types();
    if (t.find("HFManager")) return;
    t.add<HFManager>("HFManager");
    t.add<HFPre>("HFPre");
    t.add<HFAnchor>("HFAnchor");
}
