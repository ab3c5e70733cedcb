/*
 * Registers the body and collider types before installing and returning the 3D world.
 */
#include "engine/physics3d/Physics3DModule.h"

#include "engine/physics3d/Physics3D.h"

namespace lt {

Physics3DWorld& installPhysics3DModule(Engine& engine) {
    registerPhysics3DTypes(engine);
    return installPhysics3D(engine);
}

} // namespace lt
