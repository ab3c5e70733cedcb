/*
 * Copies the tuning numbers held by one component into the shared physics materials and the
 * drawing manager. The values arrive through the described fields, start pushes them out once, and
 * from then on a changed number has no effect until setConfigure runs again. Materials and manager
 * are reached through handles, and an unset one is skipped without stopping the rest.
 */
#include "games/RedeZuZid/SMPAdjustment.h"

#include "games/RedeZuZid/SMPDrawingManager.h"

namespace RedeZuZid {
namespace {

// Changes the material object itself, so whatever shares that material shares the new values; an
// empty handle is ignored.
void tune(const lt::Handle<lt::PhysicsMaterial2D>& m, float friction, float bounciness) {
    if (lt::PhysicsMaterial2D* p = m.get()) {
        p->setFriction(friction);
        p->setBounciness(bounciness);
    }
}

} // namespace

void SMPAdjustment::describe(lt::TypeBuilder<SMPAdjustment>& t) {
    t.field("characterFriction", &SMPAdjustment::characterFriction)
        .field("characterBounciness", &SMPAdjustment::characterBounciness)
        .field("targetFriction", &SMPAdjustment::targetFriction)
        .field("targetBounciness", &SMPAdjustment::targetBounciness)
        .field("greenObstacleFriction", &SMPAdjustment::greenObstacleFriction)
        .field("greenObstacleBounciness", &SMPAdjustment::greenObstacleBounciness)
        .field("yellowObstacleFriction", &SMPAdjustment::yellowObstacleFriction)
        .field("yellowObstacleBounciness", &SMPAdjustment::yellowObstacleBounciness)
        .field("lineFriction", &SMPAdjustment::lineFriction)
        .field("lineBounciness", &SMPAdjustment::lineBounciness)
        .field("lineThickness", &SMPAdjustment::lineThickness)
        .field("lineMass", &SMPAdjustment::lineMass)
        .field("characterPhysicsMaterial2D", &SMPAdjustment::characterPhysicsMaterial2D)
        .field("targetPhysicsMaterial2D", &SMPAdjustment::targetPhysicsMaterial2D)
        .field("greenObstaclePhysicsMaterial2D", &SMPAdjustment::greenObstaclePhysicsMaterial2D)
        .field("yellowObstaclePhysicsMaterial2D", &SMPAdjustment::yellowObstaclePhysicsMaterial2D)
        .field("linePhysicsMaterial2D", &SMPAdjustment::linePhysicsMaterial2D)
        .field("drawingManager", &SMPAdjustment::drawingManager)
        .field("characterScale", &SMPAdjustment::characterScale)
        .field("characterMass", &SMPAdjustment::characterMass)
        .field("targetScale", &SMPAdjustment::targetScale)
        .field("yellowObstacleMass", &SMPAdjustment::yellowObstacleMass)
        .field("yellowAngularDrag", &SMPAdjustment::yellowAngularDrag);
    t.method("setConfigure", &SMPAdjustment::setConfigure);
}

// A later component simply takes over the instance pointer from an earlier one.
void SMPAdjustment::awake() { instance = this; }

void SMPAdjustment::onDestroy() {
    // Clears the pointer only if it is still ours: with A created, then B, destroying A must leave
    // B registered.
    if (instance == this) instance = nullptr;
}

void SMPAdjustment::start() { setConfigure(); }

void SMPAdjustment::setConfigure() {
    tune(characterPhysicsMaterial2D, characterFriction, characterBounciness);
    tune(targetPhysicsMaterial2D, targetFriction, targetBounciness);
    tune(greenObstaclePhysicsMaterial2D, greenObstacleFriction, greenObstacleBounciness);
    tune(yellowObstaclePhysicsMaterial2D, yellowObstacleFriction, yellowObstacleBounciness);
    tune(linePhysicsMaterial2D, lineFriction, lineBounciness);
    // The manager reads the widths when a stroke begins and whenever its outline is rebuilt, and
    // the mass factor on release, so a finished line keeps what it was given.
    if (SMPDrawingManager* m = drawingManager.get()) {
        m->widthStart = lineThickness;
        m->widthEnd = lineThickness;
        m->massScale = lineMass;
    }
}

} // namespace RedeZuZid
