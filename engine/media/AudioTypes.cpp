/*
 * Adds AudioSource to the engine's types once, so that repeated calls change nothing.
 */
#include "engine/core/Engine.h"
#include "engine/media/AudioSource.h"
#include "engine/media/AudioTypes.h"

namespace lt {

void registerAudioTypes(Engine& engine) {
    if (!engine.types().find("AudioSource")) engine.types().add<AudioSource>("AudioSource");
}

} // namespace lt
