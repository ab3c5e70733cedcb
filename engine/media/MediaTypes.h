#pragma once
// Registration of the audio and video components with an engine, so scene documents can author them.
namespace lt {

class Engine;

/// Registers AudioSource.
void registerAudioTypes(Engine& engine);
/// Registers VideoPlayer.
void registerVideoTypes(Engine& engine);
/// Registers AudioSource and VideoPlayer.
void registerMediaTypes(Engine& engine);

} // namespace lt
