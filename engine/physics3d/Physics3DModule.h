#pragma once
// The 3D physics module in one call: body and collider types, and the 3D world.
namespace lt {
class Engine;
class Physics3DWorld;

/// Registers the 3D physics types and installs the world.
Physics3DWorld& installPhysics3DModule(Engine& engine);
} // namespace lt
