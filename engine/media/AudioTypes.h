#pragma once
// Registration of the audio components with an engine, so scene documents can author them.
namespace lt {
class Engine;
/// Registers AudioSource.
void registerAudioTypes(Engine& engine);
} // namespace lt
