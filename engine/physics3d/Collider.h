#pragma once
// Base of the 3D collider shapes. A non-trigger collider is a piece of the nearest enabled Rigidbody on
// its object or an ancestor; a trigger, or a collider without a body, is an object of its own (a
// trigger of a body follows that body). Shapes take the object's scale; they are rebuilt when their
// parameters, the scale or their pose relative to the body change, at the next step or query.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

#include <cstdint>
#include <memory>
#include <vector>

class btCollisionObject;
class btCollisionShape;
class btCompoundShape;

namespace lt {

class Physics3DWorld;
class Rigidbody;

/// A shape piece in the collider's frame: position (scale applied) and rotation.
struct ShapePiece3D {
    std::unique_ptr<btCollisionShape> shape;
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
};

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return trigger_; }
    void setTrigger(bool on);
    /// Offset of the shape in the object's frame.
    Vec3 center() const { return center_; }
    void setCenter(Vec3 c);

    /// The body this collider belongs to, or nullptr for static scenery.
    Rigidbody* attachedRigidbody() const;
    /// Asks for the shapes to be built again (after a parameter of a derived class changed).
    void rebuild();

    void onEnable() override;
    void onDisable() override;

    static void describe(TypeBuilder<Collider>& t);

protected:
    /// Emits the pieces of this collider for an object of `scale` (pieces take it into their size).
    virtual void buildShapes(Vec3 scale, std::vector<ShapePiece3D>& out) const = 0;

private:
    friend class Physics3DWorld;

    bool trigger_ = false;
    Vec3 center_{0, 0, 0};

    Physics3DWorld* world_ = nullptr;
    std::uint64_t id_ = 0;
    Rigidbody* attached_ = nullptr;
    std::vector<ShapePiece3D> pieces_;
    std::unique_ptr<btCompoundShape> ownShape_;     // when this collider is an object of its own
    std::unique_ptr<btCollisionObject> ownObject_;
    bool built_ = false;
    Vec3 builtScale_{1, 1, 1};
    Vec3 builtPosition_{0, 0, 0}; // pose relative to the body when attached
    Quat builtRotation_{1, 0, 0, 0};
    unsigned long long syncedRevision_ = ~0ull;
};

} // namespace lt
