/*
 * Registers the game's controller, tile and slot types by name, after the shared types they build
 * on.
 */
#include "games/CompareSizes/CompareSizesTypes.h"

#include "engine/core/Engine.h"
#include "games/CompareSizes/CompareSizeController.h"
#include "games/CompareSizes/CompareSizeItem.h"
#include "games/CompareSizes/CompareSizeSlot.h"
#include "games/common/GamesCommon.h"

void RegisterCompareSizes(lt::Engine& engine) {
    RegisterGamesCommon(engine);
    lt::TypeRegistry& t = engine.types();
    // The controller's name stands for all three, making repeated calls harmless.
    if (t.find("CompareSizeController")) return;
    t.add<CompareSizeController>("CompareSizeController");
    t.add<CompareSizeItem>("CompareSizeItem");
    t.add<CompareSizeSlot>("CompareSizeSlot");
}
