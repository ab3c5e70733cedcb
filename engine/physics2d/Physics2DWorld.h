#pragma once
// The 2D physics world of an engine: bodies, colliders and joints of the loaded scenes, stepped once
// per fixed step of the frame loop (installPhysics2D hooks it in). Contact events are gathered during
// the step and delivered after it. Units are the scene's world units; angles are degrees.
#include "engine/core/Math.h"
#include "engine/physics2d/RaycastHit2D.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace lt {

class Engine;
class Collider2D;
class Rigidbody2D;
class TargetJoint2D;

class Physics2DWorld {
public:
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr int kLayerCount = 32;

    explicit Physics2DWorld(Engine& engine);
    ~Physics2DWorld();
    Physics2DWorld(const Physics2DWorld&) = delete;
    Physics2DWorld& operator=(const Physics2DWorld&) = delete;

    Vec2 gravity() const;
    void setGravity(Vec2 g);

    int velocityIterations = 8;
    int positionIterations = 3;
    /// Whether ray, line and point queries report trigger colliders.
    bool queriesHitTriggers = true;
    /// Whether a ray that starts inside a collider reports it (at distance 0).
    bool queriesStartInColliders = true;

    /// Applies scene changes, advances the simulation by `dt` seconds, writes poses back to the
    /// transforms and then delivers the contact events of this step.
    void step(float dt);
    /// Applies pending scene changes (new or changed colliders, moved transforms) without stepping.
    /// Queries and mass reads do this themselves.
    void syncFromScene();
    /// Steps taken since the world was made.
    std::uint64_t stepCount() const;

    // Queries. A direction of zero length or a distance of 0 makes a ray a point query at `origin`.
    std::optional<RaycastHit2D> raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                        std::uint32_t layerMask = kAllLayers);
    /// Every collider on the ray, nearest first, each once.
    std::vector<RaycastHit2D> raycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                         std::uint32_t layerMask = kAllLayers);
    std::optional<RaycastHit2D> linecast(Vec2 start, Vec2 end, std::uint32_t layerMask = kAllLayers);
    std::vector<RaycastHit2D> linecastAll(Vec2 start, Vec2 end, std::uint32_t layerMask = kAllLayers);
    /// A collider containing `point`, or nullptr.
    Collider2D* overlapPoint(Vec2 point, std::uint32_t layerMask = kAllLayers);
    std::vector<Collider2D*> overlapPointAll(Vec2 point, std::uint32_t layerMask = kAllLayers);

    // Collision rules. Changes apply to touching pairs at the next step (ending them when ignored).
    void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool layerCollisionIgnored(int layerA, int layerB) const;
    /// The same rules by layer name (the engine's layer table); an unknown name throws
    /// std::invalid_argument naming it.
    void ignoreLayerCollision(std::string_view layerA, std::string_view layerB, bool ignore = true);
    bool layerCollisionIgnored(std::string_view layerA, std::string_view layerB) const;
    void ignoreCollision(const Collider2D& a, const Collider2D& b, bool ignore = true);
    bool collisionIgnored(const Collider2D& a, const Collider2D& b) const;
    /// Whether the two colliders may touch under the rules above.
    bool canCollide(const Collider2D& a, const Collider2D& b) const;

    struct Impl;

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    friend class TargetJoint2D;

    void addBody(Rigidbody2D& rb);
    void removeBody(Rigidbody2D& rb);
    void addCollider(Collider2D& c);
    void removeCollider(Collider2D& c);
    void forgetCollider(const Collider2D& c);
    void colliderChanged(Collider2D& c);
    void addJoint(TargetJoint2D& j);
    void removeJoint(TargetJoint2D& j);

    std::unique_ptr<Impl> impl_;
};

} // namespace lt
