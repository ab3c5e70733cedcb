#pragma once
// The conveyor fruit-cutting game's rules as plain functions: a cut's points, the countdown label, the
// life icons, the fruits' motion and the colouring of the "All" scenes.
#include "engine/core/Math.h"

#include <string>

namespace AllCutFruitFruit::Rules {

/// Points of one cut at `difficulty` (0 easiest): difficulty + 1.
inline int CutScore(int difficulty) { return difficulty + 1; }
/// The countdown label: the seconds left rounded up, never below 0.
int SecondsShown(float countdown);
/// Life icon `i` shows while `hp` (lives left minus one) is at least i.
inline bool LifeIconShown(int hp, int i) { return hp >= i; }
/// A miss leaves `hp` − 1; the game is lost once that is below 0.
inline bool LivesGone(int hp) { return hp < 0; }
/// World units a fruit moves left in `dt` seconds: `speed` × 10 per 1/60 s, the same at any frame rate.
inline float Step(float speed, float dt) { return speed * 10.f * 60.f * dt; }
/// Fruits are tinted in scenes whose name contains "All".
bool Tinted(const std::string& sceneName);
/// The tint of a fruit: red for a draw below 0.5, blue otherwise (`draw` uniform in [0, 1)).
lt::Color TintFor(float draw);
/// The difficulty a direct start uses: the course's when it is 0..2, else the stored one (clamped to 0..2).
int StartDifficulty(int course, int stored);

} // namespace AllCutFruitFruit::Rules
