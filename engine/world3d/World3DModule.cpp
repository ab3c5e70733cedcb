/*
 * Offers one call that registers the 3D drawing types.
 */
#include "engine/world3d/World3DModule.h"

#include "engine/world3d/RegisterWorld3DTypes.h"

namespace lt {

void installWorld3DModule(Engine& engine) { registerWorld3DTypes(engine); }

} // namespace lt
