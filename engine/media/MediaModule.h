#pragma once
// The media module in one call: audio and video component types, and the audio system.
#include "engine/media/AudioSystem.h"

namespace lt {
class Engine;

/// Registers the audio and video types and installs the audio system with `config`.
AudioSystem& installMediaModule(Engine& engine, const AudioConfig& config = {});
} // namespace lt
