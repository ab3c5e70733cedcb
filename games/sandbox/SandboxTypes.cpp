#include "games/sandbox/SandboxTypes.h"

#include "engine/core/Engine.h"
#include "games/sandbox/BallBouncer.h"
#include "games/sandbox/CircleDropper.h"
#include "games/sandbox/RingCollider.h"
#include "games/sandbox/RingTower.h"
#include "games/sandbox/TowerSpinner.h"

namespace lt {

void registerSandboxTypes(Engine& engine) {
    TypeRegistry& t = engine.types();
    if (t.find("CircleDropper")) return;
    t.add<CircleDropper>("CircleDropper");
    t.add<RingCollider>("RingCollider");
    t.add<RingTower>("RingTower");
    t.add<TowerSpinner>("TowerSpinner");
    t.add<BallBouncer>("BallBouncer");
}

} // namespace lt
