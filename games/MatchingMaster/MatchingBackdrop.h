#pragma once
// The matching game's background animation: its object turns slowly about the screen's axis, at
// `speed` turns per ten seconds (the game sets the speed from the difficulty). Settings open: it stops.
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

class MatchingBackdrop final : public lt::Component {
public:
    float speed = 0;          ///< the animation's speed (1: one turn in 10 s)
    float degreesAtSpeedOne = 36;

    static void describe(lt::TypeBuilder<MatchingBackdrop>& t) {
        t.field("speed", &MatchingBackdrop::speed).field("degreesAtSpeedOne", &MatchingBackdrop::degreesAtSpeedOne);
    }
    void update() override;
};
