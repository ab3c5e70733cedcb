#pragma once
// A flying letter: it picks a point near the top when created and moves straight to it while the game
// runs and it is not caught; there it is gone.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

class ZereriLetterMove final : public lt::Component {
public:
    lt::Vec3 targetPos{0};
    float speed = 0.35f;
    bool isGrabbed = false;

    static void describe(lt::TypeBuilder<ZereriLetterMove>& t) { t.field("speed", &ZereriLetterMove::speed); }
    void awake() override;
    void update() override;
    void Grabbed() { isGrabbed = true; }
};
