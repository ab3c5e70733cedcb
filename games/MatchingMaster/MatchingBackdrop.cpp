/*
 * Turns its object about z by degreesAtSpeedOne times speed each second: at 36 and 0.5, 18
 * degrees.
 */
#include "games/MatchingMaster/MatchingBackdrop.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

void MatchingBackdrop::update() {
    const float dt = engine().time().deltaTime;
    if (speed <= 0 || dt <= 0) return;
    lt::Vec3 e = transform().localEulerAngles();
    e.z = std::fmod(e.z + degreesAtSpeedOne * speed * dt, 360.f);
    transform().setLocalEulerAngles(e);
}
