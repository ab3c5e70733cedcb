#pragma once
// The afterimage special drill's rules as plain functions: phase lengths, clip names and which picture a
// grid position shows.
#include <string>

namespace ASRules {

/// Seconds per phase: 1 → 4, 2 → 3, anything else 5.
float PhaseSeconds(int difficulty);
/// The clip naming position `index` (0-based): "1", "2", …
std::string NumberClip(int index);
/// The category word of a skin: "动物", "水果", "方向"; empty past the third.
std::string CategoryClip(int skin);
/// The grid-shown sound "Flip1" … "Flip4" for a draw in 1..4.
std::string FlipClip(int n);
/// The picture of grid position `i` from a set of `count`: a grid larger than its set repeats it.
int PictureFor(int i, int count);

} // namespace ASRules
