#pragma once
// The 2D physics module in one call: body and collider types, and the 2D world.
namespace lt {
class Engine;
class Physics2DWorld;

/// Registers the 2D physics types and installs the world.
Physics2DWorld& installPhysics2DModule(Engine& engine);
} // namespace lt
