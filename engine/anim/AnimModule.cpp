/*
 * Chains type registration and tween installation, passing back the manager that installTweens
 * returns.
 */
#include "engine/anim/AnimModule.h"

#include "engine/anim/AnimTypes.h"
#include "engine/anim/TweenManager.h"

namespace lt {

TweenManager& installAnimModule(Engine& engine) {
    registerAnimTypes(engine);
    return installTweens(engine);
}

} // namespace lt
