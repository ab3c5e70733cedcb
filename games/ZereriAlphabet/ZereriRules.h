#pragma once
// The letter game's rules, apart from the scene: the tip's step toward a point, the catch's score and bar,
// a wrong catch's life, when the game is over, and which announcement belongs to a letter picture.
#include "engine/core/Math.h"

#include <string>

namespace ZereriRules {

constexpr int kPoints = 5;
constexpr float kBarStep = 0.05f; ///< twenty correct catches fill the bar
constexpr int kLives = 3;

/// `from` moved toward `to` by at most `step`, never past it.
lt::Vec3 MoveTowards(lt::Vec3 from, lt::Vec3 to, float step);

struct State {
    int score = 0;
    int lives = kLives;
    float fill = 0;
};
/// A caught letter judged: the target adds 5 and a twentieth of the bar (held within 0..1), another
/// letter costs a life.
State Judge(State s, bool correct);
bool Over(const State& s);

/// The announcement of a letter picture: "letter_A" and "Pictures/letter_a.png" are both "A" (upper and
/// lower case sound the same); a name without the prefix is taken as it is.
std::string Announcement(const std::string& spriteName);

} // namespace ZereriRules
