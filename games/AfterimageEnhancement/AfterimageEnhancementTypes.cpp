/*
 * Adds the common game types first, then AEManager unless the registry already has that name, so
 * repeated calls are harmless.
 */
#include "games/AfterimageEnhancement/AfterimageEnhancementTypes.h"

#include "engine/core/Engine.h"
#include "games/AfterimageEnhancement/AEManager.h"
#include "games/common/GamesCommon.h"

void RegisterAfterimageEnhancement(lt::Engine& engine) {
    RegisterGamesCommon(engine);
    lt::TypeRegistry& t = engine.types();
    if (!t.find("AEManager")) t.add<AEManager>("AEManager");
}
