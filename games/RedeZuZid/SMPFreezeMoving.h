#pragma once
// Holds a finished line still while a finger is down, when the drawing manager asks for it: the line's
// body is static while `freeze` is set and dynamic otherwise. The manager resets `freezeWhileDrawing` to
// false when it starts, so in the game a line falls as soon as it is made and never stops again.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace lt {
class Rigidbody2D;
}

namespace RedeZuZid {

class SMPDrawingManager;

class SMPFreezeMoving final : public lt::Component {
public:
    /// A finger is down on the level (set by the drawing manager's press and release).
    static inline bool freeze = false;

    lt::Handle<SMPDrawingManager> drawingManager; ///< the manager whose switch is read

    static void describe(lt::TypeBuilder<SMPFreezeMoving>&) {}
    void awake() override;
    void update() override;

private:
    lt::Handle<lt::Rigidbody2D> body_;
};

} // namespace RedeZuZid
