/*
 * Runs the audio registration, then the video one, on one engine.
 */
#include "engine/media/MediaTypes.h"

namespace lt {

void registerMediaTypes(Engine& engine) {
    registerAudioTypes(engine);
    registerVideoTypes(engine);
}

} // namespace lt
