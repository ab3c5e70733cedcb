#pragma once
// The game's physics tuning in one place: friction and bounciness of the five physics materials the level
// templates use (dogs, bees, solid terrain, breakable glass, lines) and the line's thickness and mass
// factor, applied to the drawing manager. Applied once when it starts; `setConfigure` applies it again
// after a value has been changed (there is no editor here to retune it every frame).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics2d/PhysicsMaterial2D.h"

namespace RedeZuZid {

class SMPDrawingManager;

class SMPAdjustment final : public lt::Component {
public:
    static inline SMPAdjustment* instance = nullptr; ///< the last one created

    float characterFriction = lt::PhysicsMaterial2D::kDefaultFriction, characterBounciness = 0;
    float targetFriction = lt::PhysicsMaterial2D::kDefaultFriction, targetBounciness = 0;
    float greenObstacleFriction = lt::PhysicsMaterial2D::kDefaultFriction, greenObstacleBounciness = 0;
    float yellowObstacleFriction = lt::PhysicsMaterial2D::kDefaultFriction, yellowObstacleBounciness = 0;
    float lineFriction = 0.9f, lineBounciness = 0;
    float lineThickness = 0.25f;
    float lineMass = 1;
    lt::Handle<lt::PhysicsMaterial2D> characterPhysicsMaterial2D;     ///< the dogs
    lt::Handle<lt::PhysicsMaterial2D> targetPhysicsMaterial2D;        ///< the bees
    lt::Handle<lt::PhysicsMaterial2D> greenObstaclePhysicsMaterial2D; ///< bricks, walls, hazards
    lt::Handle<lt::PhysicsMaterial2D> yellowObstaclePhysicsMaterial2D; ///< glass
    lt::Handle<lt::PhysicsMaterial2D> linePhysicsMaterial2D;          ///< lines and dots
    lt::Handle<SMPDrawingManager> drawingManager;
    // Kept with the tuning values; nothing reads them.
    float characterScale = 1, characterMass = 1, targetScale = 1, yellowObstacleMass = 1, yellowAngularDrag = 0.05f;

    static void describe(lt::TypeBuilder<SMPAdjustment>& t);
    void awake() override;
    void start() override;
    void onDestroy() override;

    void setConfigure();
};

} // namespace RedeZuZid
