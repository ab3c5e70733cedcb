/*
 * Adds VideoPlayer to an engine's type registry unless that name is already there.
 */
#include "engine/core/Engine.h"
#include "engine/media/VideoTypes.h"
#include "engine/media/VideoPlayer.h"

namespace lt {

void registerVideoTypes(Engine& engine) {
    if (!engine.types().find("VideoPlayer")) engine.types().add<VideoPlayer>("VideoPlayer");
}

} // namespace lt
