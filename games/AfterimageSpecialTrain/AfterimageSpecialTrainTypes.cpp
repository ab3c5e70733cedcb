/*
 * Adds the common game types first, then AS_Manager unless that name is already registered, which
 * makes repeated calls harmless.
 */
#include "games/AfterimageSpecialTrain/AfterimageSpecialTrainTypes.h"

#include "engine/core/Engine.h"
#include "games/AfterimageSpecialTrain/AS_Manager.h"
#include "games/common/GamesCommon.h"

void RegisterAfterimageSpecialTrain(lt::Engine& engine) {
    RegisterGamesCommon(engine);
    lt::TypeRegistry& t = engine.types();
    if (!t.find("AS_Manager")) t.add<AS_Manager>("AS_Manager");
}
