#pragma once
// Registration of the animation module's component types with an engine.
namespace lt {

class Engine;

/// Registers Animator with the engine's type registry, so scene documents can author it.
void registerAnimTypes(Engine& engine);

} // namespace lt
