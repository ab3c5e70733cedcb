/*
 * Adds Animator to an engine's type registry unless that name is taken.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"

namespace lt {

void registerAnimTypes(Engine& engine) {
    if (!engine.types().find("Animator")) engine.types().add<Animator>("Animator");
}

} // namespace lt
