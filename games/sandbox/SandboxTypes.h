#pragma once
// The 2D physics sandbox scene's behaviour: dropping balls onto the floor. (The 3D ring tower is the ball
// game's own, games/BallRescue, opened with --scene BallRescue.)
namespace lt {

class Engine;

/// Registers the sandbox components by their type names.
void registerSandboxTypes(Engine& engine);

} // namespace lt
