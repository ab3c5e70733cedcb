#pragma once
// Base of the 2D collider shapes. A collider becomes shapes of the nearest enabled Rigidbody2D on its
// object or an ancestor; without one it is static scenery with a body of its own. Shapes are built
// in the object's frame (its scale and its pose relative to the body included) and rebuilt when the
// shape's parameters, the scale or that relative pose change, at the next step or query.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics2d/PhysicsMaterial2D.h"

#include <cstdint>
#include <vector>

class b2Body;
class b2Fixture;

namespace lt {

class Physics2DWorld;
class Rigidbody2D;
class ShapeSink2D;

/// Maps points of a collider's local frame (offset applied) into its body's frame.
struct ShapeFrame2D {
    Vec2 origin{0, 0}; ///< body-frame position of the local point (0, 0)
    Vec2 axisX{1, 0};  ///< body-frame image of local (1, 0) minus origin (rotation and scale)
    Vec2 axisY{0, 1};
    Vec2 toBody(Vec2 local) const { return origin + axisX * local.x + axisY * local.y; }
    /// A length scaled by the larger of the two axis scales (circles stay circles).
    float scaleLength(float r) const;
};

class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool isTrigger() const { return trigger_; }
    void setTrigger(bool on);
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 o);
    /// Used for automatic mass.
    float density() const { return density_; }
    void setDensity(float d);
    Handle<PhysicsMaterial2D> material() const { return material_; }
    void setMaterial(Handle<PhysicsMaterial2D> m);

    /// The body this collider is a shape of, or nullptr for static scenery.
    Rigidbody2D* attachedRigidbody() const;
    /// True when `worldPoint` lies inside one of the shapes.
    bool overlapPoint(Vec2 worldPoint) const;
    /// Asks for the shapes to be built again (after a parameter of a derived class changed).
    void rebuild();

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    static void describe(TypeBuilder<Collider2D>& t);

protected:
    /// Emits the shapes of this collider; points are in its local frame and go through `frame`.
    virtual void buildShapes(const ShapeFrame2D& frame, ShapeSink2D& sink) const = 0;

private:
    friend class Physics2DWorld;

    bool trigger_ = false;
    Vec2 offset_{0, 0};
    float density_ = 1;
    Handle<PhysicsMaterial2D> material_;

    Physics2DWorld* world_ = nullptr;
    std::uint64_t id_ = 0;          // stable order of registration, for deterministic pair bookkeeping
    Rigidbody2D* attached_ = nullptr;
    b2Body* ownBody_ = nullptr;     // static scenery body when there is no Rigidbody2D
    std::vector<b2Fixture*> fixtures_;
    bool built_ = false;            // fixtures reflect the parameters (possibly none, for empty shapes)
    unsigned long long syncedRevision_ = ~0ull;
    ShapeFrame2D builtFrame_;
    unsigned builtMaterialRevision_ = 0;
    const PhysicsMaterial2D* builtMaterial_ = nullptr;
};

} // namespace lt
