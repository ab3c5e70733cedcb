/*
 * Registers CircleDropper once per engine: a second call finds the name and returns early.
 */
#include "games/sandbox/SandboxTypes.h"

#include "engine/core/Engine.h"
#include "games/sandbox/CircleDropper.h"

namespace lt {

void registerSandboxTypes(Engine& engine) {
    TypeRegistry& t = engine.types();
    if (t.find("CircleDropper")) return;
    t.add<CircleDropper>("CircleDropper");
}

} // namespace lt
