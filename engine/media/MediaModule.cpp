/*
 * Registers the media component types with the engine, then installs and returns its audio system.
 */
#include "engine/media/MediaModule.h"

#include "engine/media/MediaTypes.h"

namespace lt {

AudioSystem& installMediaModule(Engine& engine, const AudioConfig& config) {
    registerMediaTypes(engine);
    return installAudio(engine, config);
}

} // namespace lt
