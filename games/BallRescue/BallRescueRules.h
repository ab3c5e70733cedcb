#pragma once
// The ball game's pure rules: difficulty bands, how many spike clusters a tier gets, the tiers' turns, the
// plan of one tier's obstacles and coins, the drag step and the scoring of breaks. Every draw goes through
// GameRandom, so a seed and a level give the same tower.
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

#include <vector>

/// One difficulty band: it applies to player levels below `level`.
struct BallRescueLevelMessage {
    int level = 0;
    lt::Vec2 jianciduiRange{1, 1}; ///< spike clusters per tier, interpolated from x to y
    int jianciMaxNum = 1;          ///< most spikes in one cluster
    bool yidongjianci = false;     ///< rotating spikes allowed
    bool wall = false;             ///< walls allowed
    bool yidongwall = false;       ///< rotating walls allowed
    bool locked = false;           ///< locked tiers allowed

    static void describeRecord(lt::RecordBuilder<BallRescueLevelMessage>& t);
};

/// The obstacles and coins of one tier, as indices into its spawn and wall points.
struct BallRescueTierPlan {
    enum class Extra { None, RotatingSpike, RotatingWall, Wall };
    std::vector<int> spikes;  ///< spawn points that get a spike
    std::vector<int> coins;   ///< spawn points that get a coin
    Extra extra = Extra::None;
    int wallPoint = -1;       ///< for Extra::Wall
    float extraYaw = 0;       ///< for the rotating ones
    bool locked = false;
    int buttonPoint = -1;     ///< spawn point of the unlock button when locked
};

namespace BallRescueRules {

constexpr float kTierStep = 0.18f;       ///< rise per tier
constexpr float kNearDegrees = 30.f;     ///< spawn points this close to the ball's side stay free
constexpr int kPerfectStreak = 3;
constexpr int kOpenedByStreak = 6;       ///< tiers turned open by a perfect streak
constexpr int kOpenWhenLeft = 6;         ///< at this many tiers left the rest turn open
constexpr float kMaxDragPixels = 20.f;
constexpr float kPerfectDistance = 0.2f;
constexpr int kSkinPrice = 200;
constexpr int kSkinCount = 20;

/// The first band whose `level` is above `currentLevel`, else the last; null for an empty list.
const BallRescueLevelMessage* Band(const std::vector<BallRescueLevelMessage>& bands, int currentLevel);
/// Spike clusters per tier: x + t (y - x), t = clamp((level mod 5) * 0.25, 0, 1), rounded half to even.
int ClusterCount(const BallRescueLevelMessage& band, int currentLevel);
/// A tier's turn: a uniform multiple of 5 degrees in [0, 355].
float TierYaw();
/// The top tier's turn: -60, 30 or 120 degrees.
float TopTierYaw();
/// Angle in degrees between two directions flattened to the horizontal plane (0 when either is vertical).
float FlatAngle(lt::Vec3 a, lt::Vec3 b);

struct SpawnSettings {
    int clusters = 0;
    int maxSpikes = 1;
    bool rotatingSpikes = false, walls = false, rotatingWalls = false, locks = false;
};
SpawnSettings Settings(const BallRescueLevelMessage& band, int clusters);

/// Plans one tier: `points` and `wallPoints` are the anchors' forward directions, `pointPositions` their
/// positions, `lockAnchor` where the lock sits, `dir` the direction from the stack's axis to the ball.
BallRescueTierPlan PlanTier(const SpawnSettings& s, const std::vector<lt::Vec3>& points,
                            const std::vector<lt::Vec3>& pointPositions, const std::vector<lt::Vec3>& wallPoints,
                            lt::Vec3 lockAnchor, bool canLock, lt::Vec3 dir);

/// One frame of dragging: dx clamped to [-20, 20] pixels, the side rays' length and the stack's turn.
struct DragStep {
    float dx = 0;
    float rayLength = 0.4f;
    float turn = 0; ///< degrees added to the stack's local yaw (negative for a drag to the right)
};
DragStep Drag(float pixels, float degreesPerPixel);

/// The score a break adds: 2 for a perfect landing, else 1.
inline int BreakPoints(bool perfect) { return perfect ? 2 : 1; }

} // namespace BallRescueRules
