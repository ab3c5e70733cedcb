/*
 * Turns a difficulty band and a player level into the obstacles and coins of single tiers, and
 * pointer movement into a turn of the stack. Band picks the row for a level, ClusterCount and
 * Settings reduce it to a SpawnSettings, and PlanTier draws one tier's plan from that. The
 * functions keep no state of their own, but the random ones advance GameRandom, so the order and
 * number of draws are part of the result.
 */
#include "games/BallRescue/BallRescueRules.h"

#include "games/common/GameRandom.h"

#include <algorithm>
#include <cmath>

void BallRescueLevelMessage::describeRecord(lt::RecordBuilder<BallRescueLevelMessage>& t) {
    t.field("level", &BallRescueLevelMessage::level)
        .field("jianciduiRange", &BallRescueLevelMessage::jianciduiRange)
        .field("jianciMaxNum", &BallRescueLevelMessage::jianciMaxNum)
        .field("yidongjianci", &BallRescueLevelMessage::yidongjianci)
        .field("wall", &BallRescueLevelMessage::wall)
        .field("yidongwall", &BallRescueLevelMessage::yidongwall)
        .field("locked", &BallRescueLevelMessage::locked);
}

namespace BallRescueRules {

// The first match wins, so the bands must be in ascending order of level. The limit is exclusive:
// with bands 5 and 10, level 5 already gets the second, and level 12 falls back to it too. The
// result points into the caller's vector.
const BallRescueLevelMessage* Band(const std::vector<BallRescueLevelMessage>& bands, int currentLevel) {
    if (bands.empty()) return nullptr;
    for (const BallRescueLevelMessage& b : bands)
        if (b.level > currentLevel) return &b;
    return &bands.back();
}

int ClusterCount(const BallRescueLevelMessage& band, int currentLevel) {
    // The second remainder keeps m in 0 to 4 for negative levels as well, so -1 gives 4.
    const int m = ((currentLevel % 5) + 5) % 5;
    const float t = std::clamp(float(m) * 0.25f, 0.f, 1.f);
    const float x = band.jianciduiRange.x, y = band.jianciduiRange.y;
    const double n = double(x) + double(t) * (double(y) - double(x));
    // Halves go to the even neighbour (2.5 -> 2, 3.5 -> 4).
    const double fl = std::floor(n);
    const double frac = n - fl;
    double r = frac > 0.5 ? fl + 1 : frac < 0.5 ? fl : (std::fmod(fl, 2.0) == 0 ? fl : fl + 1);
    // With a range of 1 to 4, level 7 has m = 2 and t = 0.5, so n is 2.5 and the result is 2.
    return std::max(0, int(r));
}

float TierYaw() { return float(GameRandom::Range(0, 72) * 5); }

float TopTierYaw() {
    static constexpr float kYaws[3] = {-60.f, 30.f, 120.f};
    return kYaws[GameRandom::Range(0, 3)];
}

float FlatAngle(lt::Vec3 a, lt::Vec3 b) {
    a.y = 0;
    b.y = 0;
    const float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-6f || lb < 1e-6f) return 0;
    // Rounding can push the cosine just past 1, where acos would return NaN.
    const float c = std::clamp(glm::dot(a, b) / (la * lb), -1.f, 1.f);
    return std::acos(c) * 180.f / 3.14159265358979f;
}

SpawnSettings Settings(const BallRescueLevelMessage& band, int clusters) {
    SpawnSettings s;
    s.clusters = clusters;
    // At least 1, so that PlanTier's draw from 1 to maxSpikes has a value to pick.
    s.maxSpikes = std::max(1, band.jianciMaxNum);
    s.rotatingSpikes = band.yidongjianci;
    s.walls = band.wall;
    s.rotatingWalls = band.yidongwall;
    s.locks = band.locked;
    return s;
}

BallRescueTierPlan PlanTier(const SpawnSettings& s, const std::vector<lt::Vec3>& points,
                            const std::vector<lt::Vec3>& pointPositions, const std::vector<lt::Vec3>& wallPoints,
                            lt::Vec3 lockAnchor, bool canLock, lt::Vec3 dir) {
    BallRescueTierPlan plan;
    std::vector<int> free;
    for (int i = 0; i < int(points.size()); ++i) free.push_back(i);

    // Spike clusters: the first c far points; the first of them stays empty. Near points never get one.
    for (int k = 0; k < s.clusters; ++k) {
        const int c = GameRandom::Range(1, s.maxSpikes + 1);
        std::vector<int> rest;
        int used = 0;
        for (int i : free) {
            const bool near = FlatAngle(points[std::size_t(i)], dir) <= kNearDegrees;
            // Near points are not carried into rest either, so after one cluster pass they can't
            // hold a button or a coin.
            if (near) continue;
            if (used < c) {
                // A draw of 3 uses three far points but places two spikes; a draw of 1 places
                // none.
                if (used > 0) plan.spikes.push_back(i);
                ++used;
                continue;
            }
            rest.push_back(i);
        }
        free = std::move(rest); // a cluster larger than the far points left just takes what there is
    }

    // The fixed wall is case 2, so it can only come up when canLock is true.
    const int a = GameRandom::Range(0, canLock ? 3 : 2);
    if (a == 0 && s.rotatingSpikes && GameRandom::Range(0, 10) >= 6) {
        plan.extra = BallRescueTierPlan::Extra::RotatingSpike;
        plan.extraYaw = float(GameRandom::Range(-60, 60));
    } else if (a == 1 && s.rotatingWalls && GameRandom::Range(0, 10) >= 6) {
        plan.extra = BallRescueTierPlan::Extra::RotatingWall;
        plan.extraYaw = float(GameRandom::Range(-60, 60));
    } else if (a == 2 && s.walls && GameRandom::Range(0, 10) >= 6) {
        int best = -1;
        float bestAngle = 1e9f;
        for (int i = 0; i < int(wallPoints.size()); ++i) {
            const float ang = FlatAngle(wallPoints[std::size_t(i)], dir);
            if (ang < bestAngle) {
                bestAngle = ang;
                best = i;
            }
        }
        // The wall point nearest the ball's side is the candidate; if even that one lies within 30
        // degrees, the tier gets no wall.
        if (best >= 0 && bestAngle > kNearDegrees) {
            plan.extra = BallRescueTierPlan::Extra::Wall;
            plan.wallPoint = best;
        }
    }

    if (s.locks && canLock && GameRandom::Range(0, 10) >= 5 && !free.empty()) {
        auto closest = std::min_element(free.begin(), free.end(), [&](int x, int y) {
            return glm::length(pointPositions[std::size_t(x)] - lockAnchor) <
                   glm::length(pointPositions[std::size_t(y)] - lockAnchor);
        });
        plan.buttonPoint = *closest;
        plan.locked = true;
        // Taken out of free so that no coin lands on the button.
        free.erase(closest);
    }

    if (GameRandom::Range(0, 10) >= 4) {
        const int n = GameRandom::Range(1, 3);
        for (int k = 0; k < n && !free.empty(); ++k) {
            const int j = GameRandom::Range(0, int(free.size()));
            plan.coins.push_back(free[std::size_t(j)]);
            free.erase(free.begin() + j);
        }
    }
    return plan;
}

DragStep Drag(float pixels, float degreesPerPixel) {
    DragStep d;
    d.dx = std::clamp(pixels, -kMaxDragPixels, kMaxDragPixels);
    d.rayLength = std::clamp(d.dx * 0.2f, 0.4f, 2.f);
    // The clamped dx is used, so 30 pixels at 0.7 degrees per pixel turn the stack by -14 degrees,
    // not -21.
    d.turn = -d.dx * degreesPerPixel;
    return d;
}

} // namespace BallRescueRules
