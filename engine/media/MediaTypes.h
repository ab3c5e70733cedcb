#pragma once
// Registration of the audio and video components with an engine, so scene documents can author them.
#include "engine/media/AudioTypes.h"
#include "engine/media/VideoTypes.h"

namespace lt {
/// Registers AudioSource and VideoPlayer.
void registerMediaTypes(Engine& engine);
} // namespace lt
