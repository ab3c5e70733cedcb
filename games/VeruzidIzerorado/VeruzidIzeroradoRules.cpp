/*
 * Stateless helpers that turn a scene name into keys and colours, a difficulty into seconds, a tap
 * into a column and a frame's length into movement. The game manager builds its row layout,
 * countdown and block motion on them.
 */
#include "games/VeruzidIzerorado/VeruzidIzeroradoRules.h"

#include "games/common/GameColors.h"

#include <algorithm>
#include <cmath>

namespace VeruzidIzerorado::Rules {

namespace {
bool contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }
// The prefix becomes part of the stored keys, so renaming a variant would separate it from its
// saved values.
Variant keysOf(const std::string& prefix, Colouring c) {
    return Variant{prefix + "HighScore", prefix + "DifficultyLevel", prefix + "Audio", c};
}
} // namespace

Colouring ColouringFor(const std::string& sceneName) {
    if (contains(sceneName, "VarararaDivari")) return Colouring::BlueOrRed;
    if (contains(sceneName, "RiviradOvidaVura")) return Colouring::RedOrGreen;
    return Colouring::None;
}

std::optional<Variant> VariantFor(const std::string& sceneName) {
    for (const char* name : {"VeruzidIzerorado", "VarararaDivari", "RiviradOvidaVura"})
        if (contains(sceneName, name)) return keysOf(name, ColouringFor(sceneName));
    return std::nullopt;
}

lt::Color ColourAt(int index) {
    switch (index) {
    case 0: return GameColors::Blue();
    case 1: return GameColors::Red();
    default: return GameColors::Green();
    }
}

std::pair<int, int> ColourRange(Colouring c) {
    switch (c) {
    case Colouring::BlueOrRed: return {0, 2};
    case Colouring::RedOrGreen: return {1, 3};
    case Colouring::None: break;
    }
    return {0, 0};
}

float WaitTime(int difficulty) {
    static constexpr float kTable[] = {10.8f, 6.8f, 3.8f};
    return kTable[std::clamp(difficulty, 0, 2)];
}

int Step(int current, int columns, bool rightHalf) {
    if (rightHalf) return current + 1 < columns ? current + 1 : current;
    return current > 0 ? current - 1 : current;
}

float BlockRestY(float pillarY, float pillarHeight, float blockHeight, bool safe) {
    return pillarY + 0.5f * pillarHeight + 0.5f * blockHeight + (safe ? kSafeGap : 0.f);
}

float Approach(float from, float to, float fraction, float dt) {
    const float f = std::clamp(fraction, 0.f, 1.f);
    if (f >= 1.f) return to;
    // Raising the kept share to the frame's length in sixtieths makes steps combine evenly. With a
    // fraction of 0.12, one frame of 1/60 s keeps 0.88 of the distance; one of 1/30 s keeps
    // 0.7744, the same as two short ones.
    const float keep = std::pow(1.f - f, dt * 60.f);
    return to + (from - to) * keep;
}

} // namespace VeruzidIzerorado::Rules
