#pragma once
// The 2D physics module: install the world, register the component types for scene documents.
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CapsuleCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Contact2DListener.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/physics2d/PhysicsMaterial2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/TargetJoint2D.h"

namespace lt {

class Engine;

/// Creates the engine's 2D world (once; later calls return it) and steps it in the FixedStep phase.
Physics2DWorld& installPhysics2D(Engine& engine);

/// Registers Rigidbody2D, the colliders, PhysicsMaterial2D and TargetJoint2D by their type names.
void registerPhysics2DTypes(Engine& engine);

} // namespace lt
