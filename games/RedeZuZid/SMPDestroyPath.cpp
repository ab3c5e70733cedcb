/*
 * Schedules a line's removal at most once; a lifetime of zero or less means no delay.
 */
#include "games/RedeZuZid/SMPDestroyPath.h"

#include "engine/core/Engine.h"

namespace RedeZuZid {

void SMPDestroyPath::Released(bool isPermanent, float lifeTime) {
    if (isPermanent || scheduled_) return;
    scheduled_ = true;
    engine().destroy(&object(), lifeTime > 0 ? lifeTime : 0.f);
}

} // namespace RedeZuZid
