#pragma once
// The 3D physics world of an engine, stepped once per fixed step of the frame loop (installPhysics3D
// hooks it in). Contact events are gathered after the step and delivered then. Units are the scene's
// world units; gravity is global, (0, -9.81, 0) unless set.
#include "engine/core/Math.h"
#include "engine/physics3d/RaycastHit.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace lt {

class Engine;
class Collider;
class Rigidbody;

class Physics3DWorld {
public:
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr int kLayerCount = 32;
    static constexpr Vec3 kDefaultGravity{0, -9.81f, 0};

    explicit Physics3DWorld(Engine& engine);
    ~Physics3DWorld();
    Physics3DWorld(const Physics3DWorld&) = delete;
    Physics3DWorld& operator=(const Physics3DWorld&) = delete;

    Vec3 gravity() const;
    /// Applies to every body at once, sleeping ones included.
    void setGravity(Vec3 g);

    /// Whether ray queries report trigger colliders.
    bool queriesHitTriggers = true;

    /// Applies scene changes, advances the simulation by `dt`, writes poses back to the transforms and
    /// then delivers the contact events of this step.
    void step(float dt);
    /// Applies pending scene changes without stepping; queries do this themselves.
    void syncFromScene();
    std::uint64_t stepCount() const;

    /// The nearest collider on the ray within `maxDistance`. Rays that start inside a collider do
    /// not report it.
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                      std::uint32_t layerMask = kAllLayers);
    /// Every collider on the ray, nearest first, each once.
    std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                       std::uint32_t layerMask = kAllLayers);
    std::optional<RaycastHit> linecast(Vec3 start, Vec3 end, std::uint32_t layerMask = kAllLayers);

    /// Objects on these layers pass through each other (for a body: the layer of its object).
    void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool layerCollisionIgnored(int layerA, int layerB) const;
    /// The same rules by layer name (the engine's layer table); an unknown name throws
    /// std::invalid_argument naming it.
    void ignoreLayerCollision(std::string_view layerA, std::string_view layerB, bool ignore = true);
    bool layerCollisionIgnored(std::string_view layerA, std::string_view layerB) const;

    struct Impl;

private:
    friend class Rigidbody;
    friend class Collider;

    void addBody(Rigidbody& rb);
    void removeBody(Rigidbody& rb);
    void addCollider(Collider& c);
    void removeCollider(Collider& c);

    std::unique_ptr<Impl> impl_;
};

} // namespace lt
