#pragma once
// The find-the-twin game's rules as plain functions: the follow step and fading per difficulty, the score
// after a tap and the seconds shown.
namespace HFRules {

inline constexpr int kStartScore = 100;
inline constexpr int kStep = 10;
inline constexpr float kFadeSeconds = 1.5f;

/// Seconds per follow step: 1 → 1, 2 → 0.5, 3 → 1, anything else 2.
float FollowSeconds(int difficulty);
/// Only difficulty 3 fades the pictures.
bool Fades(int difficulty);
/// The score after a tap: +10 right, −10 wrong.
int AfterTap(int score, bool right);
/// A wrong tap that brings the score to 0 or below ends the game.
bool Ends(int score);
/// The seconds shown: what is left, rounded up.
int SecondsShown(float length, float played);
/// Where the sample may lie: among the first eight buttons, and never past the layout's last button.
int SampleSlots(int buttons);

} // namespace HFRules
