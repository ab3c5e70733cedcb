/*
 * Free functions without stored state; Judge works on a copy of the state, so a caller must keep
 * what it returns.
 */
#include "games/ZereriAlphabet/ZereriRules.h"

#include <algorithm>
#include <cctype>

namespace ZereriRules {

lt::Vec3 MoveTowards(lt::Vec3 from, lt::Vec3 to, float step) {
    const lt::Vec3 d = to - from;
    const float len = glm::length(d);
    // The zero test matters only for a negative step, where dividing by len would give NaN.
    if (len <= step || len == 0.f) return to;
    return from + d / len * step;
}

State Judge(State s, bool correct) {
    if (correct) {
        s.score += kPoints;
        s.fill = std::clamp(s.fill + kBarStep, 0.f, 1.f);
        if (s.fill > 1.f - 1e-4f) s.fill = 1.f; // twenty float steps land on 1, not just under it
    } else {
        s.lives -= 1;
    }
    return s;
}

// Either end counts: no lives left or a full bar. Judge sets a nearly full bar to exactly 1, which
// this comparison relies on.
bool Over(const State& s) { return s.lives <= 0 || s.fill >= 1.f; }

std::string Announcement(const std::string& spriteName) {
    std::string n = spriteName;
    if (const auto slash = n.find_last_of('/'); slash != std::string::npos) n = n.substr(slash + 1);
    if (const auto dot = n.find_last_of('.'); dot != std::string::npos) n = n.substr(0, dot);
    if (n.rfind("letter_", 0) == 0) n = n.substr(7);
    if (n.size() == 1) n[0] = char(std::toupper(static_cast<unsigned char>(n[0])));
    return n;
}

} // namespace ZereriRules
