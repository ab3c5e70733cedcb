#pragma once
// The whack-a-mole rules, apart from the scene: the map bonus, the skin and configuration choice (held in
// range), which pictures are good, and the score after a tap.
namespace WhackMoleRules {

constexpr int kStartScore = 100;
constexpr int kGoodPictures = 3; ///< the first three pictures of each skin are the good ones

/// Points added to each tap by the level map: 0 → 3, 1 → 4, 2 → 5, 3 → 7, anything else → 1.
int LevelBonus(int level);
/// The skin set for a dropdown value: 0..3 → that set, anything else → set 0.
int SkinSet(int value);
/// An index into a list of `count` (configurations, maps) held in range; 0 for an empty list.
int Clamp(int index, int count);
bool IsGood(int id);

struct TapResult {
    int score;
    bool ended; ///< the score reached 0 (held there)
};
/// A good tap adds addScore + bonus, a wrong one takes it away; at 0 or less the score is 0 and the game ends.
TapResult AfterTap(int score, bool good, int addScore, int bonus);

} // namespace WhackMoleRules
