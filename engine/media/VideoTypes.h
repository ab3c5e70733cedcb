#pragma once
// Registration of the video components with an engine, so scene documents can author them.
namespace lt {
class Engine;
/// Registers VideoPlayer.
void registerVideoTypes(Engine& engine);
} // namespace lt
