#pragma once
// Removes a released line `lifeTime` seconds later when lines are not permanent. The drawing manager fixes
// `isPermanent` to true when it starts, so in the game a level's line stays until the level ends.
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace RedeZuZid {

class SMPDestroyPath final : public lt::Component {
public:
    static void describe(lt::TypeBuilder<SMPDestroyPath>&) {}

    /// Called once when the finger that drew the line lifts.
    void Released(bool isPermanent, float lifeTime);
    bool Scheduled() const { return scheduled_; }

private:
    bool scheduled_ = false;
};

} // namespace RedeZuZid
