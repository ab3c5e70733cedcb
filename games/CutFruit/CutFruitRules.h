#pragma once
// The cut-fruit game's rules as plain functions: what each difficulty throws and pays, how a score change
// lands, the countdown label, and when points may change at all.
#include <string>

namespace CutFruit::Rules {

/// What one difficulty does.
struct Wave {
    int Fruits = 0;         ///< thrown per wave (0: no waves at all)
    float Interval = 0;     ///< seconds between waves
    float Scale = 1;        ///< the fruits' (and their pieces') scale on every axis
    int CutPoints = 1;      ///< points a cut fruit adds
    int MissPoints = -1;    ///< points a fruit falling back uncut adds (negative)
};

/// The table of difficulties 0..2; any other difficulty throws nothing and keeps the class defaults
/// (scale 1, +1 a cut) with the miss penalty −(difficulty + 1) that StartGame sets.
Wave WaveFor(int difficulty);

/// The result of adding `delta` to `score`: never below 0, and the game ends once it is 0 or less.
struct ScoreChange {
    int Score = 0;
    bool Ends = false;
};
ScoreChange ApplyScore(int score, int delta);

/// "{0:00}:{1:00}": minutes and seconds of the seconds left (0 and below show 00:00).
std::string TimeLabel(int seconds);

/// Points change only while a game runs: started, not over and not paused. A cut made while the
/// settings panel shows or after the end (fruits still fly then) leaves the score alone.
inline bool Scores(bool started, bool paused, bool over) { return started && !paused && !over; }

} // namespace CutFruit::Rules
