/*
 * Turns the knife's pivot through one timed arc: OpenAnimator resets the clock, update advances
 * it, and CloseAnimator rests the knife at the end. Opening again in mid-swing restarts the arc.
 */
#include "games/AllCutFruitFruit/CFFKnife.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "games/AllCutFruitFruit/CFFManager.h"

#include <cmath>
#include <numbers>

namespace AllCutFruitFruit {

void CFFKnife::describe(lt::TypeBuilder<CFFKnife>& t) {
    t.field("Knife", &CFFKnife::Knife).field("SwingSeconds", &CFFKnife::SwingSeconds).field("SwingAngle", &CFFKnife::SwingAngle);
    t.method("OpenAnimator", &CFFKnife::OpenAnimator).method("CloseAnimator", &CFFKnife::CloseAnimator);
}

void CFFKnife::pose(float degrees) {
    // Negated because a positive z angle turns counterclockwise.
    if (lt::SceneObject* k = Knife.get()) k->transform().setLocalEulerAngles({0, 0, -degrees});
}

void CFFKnife::OpenAnimator() {
    swinging_ = true;
    t_ = 0;
    pose(0);
}

void CFFKnife::CloseAnimator() {
    swinging_ = false;
    t_ = 0;
    pose(0);
}

void CFFKnife::update() {
    if (!swinging_) return;
    if (CFFManager* m = CFFManager::Instance(); m && m->Halted()) return; // the settings or over panel holds it
    t_ += engine().time().deltaTime;
    // Checked before the division below, so a SwingSeconds of 0 just closes the swing.
    if (t_ >= SwingSeconds) {
        CloseAnimator();
        return;
    }
    // Half a sine wave starts and ends at rest: with 0.3 s and 80 degrees, t_ = 0.075 gives about
    // 57 degrees and 0.15 the full 80.
    pose(SwingAngle * std::sin(std::numbers::pi_v<float> * t_ / SwingSeconds));
}

} // namespace AllCutFruitFruit
