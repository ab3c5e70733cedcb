#pragma once
// The afterimage drill's rules as plain functions: the stored group kept in range and the step from one
// slot (and group) to the next.
namespace AERules {

inline constexpr float kPlaySeconds = 120.f;
inline constexpr float kVRRestartSeconds = 4.f;

/// A stored group index brought into 0 .. groups − 1 (0 without groups): a group removed since, or a bad
/// value, wraps instead of reading past the list.
int WrapRound(int round, int groups);

struct Step {
    int round;
    int number;
};
/// After showing slot `number` of group `round` (of `slots` slots and `groups` groups): the next slot, or
/// the first slot of the next group (back to 0 after the last group).
Step Next(int round, int number, int slots, int groups);

/// The check before each picture: play ends once the play time has reached 120 s.
bool TimeUp(float played);

} // namespace AERules
