/*
 * Takes at most one second off per call: a deltaTime of 2.5 still removes one.
 */
#include "games/common/GameCountdown.h"

bool GameCountdown::Tick(float deltaTime) {
    if (Seconds <= 0) return false;
    timer_ += deltaTime;
    if (timer_ < 1.f) return false;
    timer_ = 0;
    --Seconds;
    if (Seconds > 0) return false;
    Seconds = 0;
    return true;
}
