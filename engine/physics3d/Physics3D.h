#pragma once
// The 3D physics module: install the world, register the component types for scene documents.
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Collision.h"
#include "engine/physics3d/CompoundCollider.h"
#include "engine/physics3d/ContactListener.h"
#include "engine/physics3d/MeshCollider.h"
#include "engine/physics3d/Physics3DWorld.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/physics3d/SphereCollider.h"

namespace lt {

class Engine;

/// Creates the engine's 3D world (once; later calls return it) and steps it in the FixedStep phase.
Physics3DWorld& installPhysics3D(Engine& engine);

/// Registers Rigidbody and the colliders by their type names.
void registerPhysics3DTypes(Engine& engine);

} // namespace lt
