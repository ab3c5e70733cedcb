#pragma once
// The tiers of the turning stack and their small moving parts. A tier builds its own pieces when it wakes
// (from a template copied by the level): 30-degree ring segments, solid ("Platform1") or glass
// ("HopPlatform"), perfect spots on glass, spawn points around the ring, wall points and a lock anchor.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

#include <functional>
#include <vector>

namespace lt {
class SceneObject;
}

struct BallRescueAmbientColorSet;

/// Physics layers of the ball game.
struct BallRescueLayers {
    static constexpr int kWall = 8;      ///< walls stop the drag
    static constexpr int kObstacle = 9;  ///< spikes, coins (triggers)
    static constexpr int kBall = 10;
    /// Layers the ball's downward rays and the shadow ray see.
    static constexpr unsigned kGround = ~((1u << kObstacle) | (1u << kBall));
};

class BallRescuePlatformObj final : public lt::Component {
public:
    // Shape (scene content).
    int Segments = 12;
    std::vector<int> Solid;        ///< segment indices that are solid; the others are glass
    std::vector<int> Perfect;      ///< glass segments that carry a perfect spot
    float InnerRadius = 0.5f;
    float OuterRadius = 1.75f;
    float Thickness = 0.1f;
    float SpotRadius = 1.286f;     ///< where the ball lands
    bool canLock = false;
    bool isReward = false;

    // Built parts.
    lt::Handle<lt::SceneObject> m_locked;
    std::vector<lt::Handle<lt::SceneObject>> m_WallPoint;
    std::vector<lt::Handle<lt::SceneObject>> pians;
    std::vector<lt::Handle<lt::SceneObject>> rewardPians;
    std::vector<lt::Handle<lt::SceneObject>> Yuanhuans;
    std::vector<lt::Handle<lt::SceneObject>> TouMingHuan;
    std::vector<lt::Handle<lt::SceneObject>> SpawnPoints;
    std::vector<lt::Handle<lt::SceneObject>> SpawnedObjects;

    bool locked = false;
    bool turn = false;
    bool getReward = false;

    static void describe(lt::TypeBuilder<BallRescuePlatformObj>& t);
    void awake() override;
    void update() override;

    void ApplyColors(const BallRescueAmbientColorSet& set);
    void SetPian(bool show);
    /// The open position: out of the turning stack, no obstacles, turned to targetQua.
    void Turn();
    /// Shatters the tier (fragments fly off) and destroys it.
    void Clear();
    /// Lets the level's generator fill the tier.
    void Spawn();
    /// The tier's button: obstacles (the lock included) go.
    void OnAnNuiCol();
    void ClearObstacles();

private:
    void build();
    bool built_ = false;
    lt::Quat targetQua_{1, 0, 0, 0};
};

/// A flying ring fragment.
class BallRescuePlatformMove final : public lt::Component {
public:
    float Z_timer = 0.2f;
    float zSpeed = 5;
    lt::Vec3 dir{0, 0.7f, 1};
    static void describe(lt::TypeBuilder<BallRescuePlatformMove>& t);
    void update() override;
};

/// Rotating spike or wall: turns about the vertical axis every physics step.
class BallRescueRotateObj final : public lt::Component {
public:
    float speed = 180;
    static void describe(lt::TypeBuilder<BallRescueRotateObj>& t);
    void start() override;
    void fixedUpdate() override;
};

/// A spike grows out of the ring: height scale 0 to 1 over half a second.
class BallRescueZhangAiWuAni final : public lt::Component {
public:
    float timer = 0;
    static void describe(lt::TypeBuilder<BallRescueZhangAiWuAni>&) {}
    void start() override;
    void update() override;
};

/// The button that unlocks a tier or the cage: the first press flattens it and runs the handler.
class BallRescueAnNuiObj final : public lt::Component {
public:
    std::function<void()> handler;
    bool collision = false;
    static void describe(lt::TypeBuilder<BallRescueAnNuiObj>&) {}
    void Init(std::function<void()> h) { handler = std::move(h); }
    void Press();
};

/// A coin pick-up on a tier: spins 2 degrees per frame.
class BallRescueCoinAni final : public lt::Component {
public:
    static void describe(lt::TypeBuilder<BallRescueCoinAni>&) {}
    void update() override;
};

/// The bottom platform: the next skin waits in a cage behind its locks.
class BallRescueLastPlatformObj final : public lt::Component {
public:
    lt::Handle<lt::SceneObject> m_AnNuiObj;
    std::vector<lt::Handle<lt::SceneObject>> showObjs; ///< 0, 1 the cage; 2, 3, 4 the locks
    lt::Handle<lt::SceneObject> spawnPoint;
    lt::Handle<lt::SceneObject> c1, c2, c3;
    bool isReward = false;
    bool show = false;
    bool turn = false;

    static void describe(lt::TypeBuilder<BallRescueLastPlatformObj>& t);
    void start() override;
    void update() override;

    void Show();
    void Unlock();
    bool Unlocked() const { return unlocked_; }

private:
    struct Flight {
        lt::Handle<lt::SceneObject> obj;
        lt::Vec3 from{0}, to{0};
        float time = 0, duration = 0.5f;
        bool destroyAtEnd = false;
    };
    std::vector<Flight> flights_;
    lt::Handle<lt::SceneObject> caged_;
    bool unlocked_ = false;
    float winTimer_ = -1;
    bool won_ = false;
};
