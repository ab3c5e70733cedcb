/*
 * Registers the component types, then installs the world and returns a reference to it.
 */
#include "engine/physics2d/Physics2DModule.h"

#include "engine/physics2d/Physics2D.h"

namespace lt {

Physics2DWorld& installPhysics2DModule(Engine& engine) {
    registerPhysics2DTypes(engine);
    return installPhysics2D(engine);
}

} // namespace lt
