#pragma once
// Position, rotation and scale of a scene object relative to its parent. World values are derived on
// demand and cached until the object or one of its ancestors moves.
#include "engine/core/Math.h"

namespace lt {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p);
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);
    /// Euler angles in degrees (x, y, z), applied z, x, y as rotations about fixed axes.
    Vec3 localEulerAngles() const;
    void setLocalEulerAngles(Vec3 degrees);

    Vec3 position() const;
    void setPosition(Vec3 world);
    Quat rotation() const;
    void setRotation(Quat world);
    Vec3 eulerAngles() const;
    void setEulerAngles(Vec3 degrees);
    Vec3 lossyScale() const;

    const Mat4& localToWorld() const;
    Mat4 worldToLocal() const;
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const;

    Vec3 right() const { return transformDirection({1, 0, 0}); }
    Vec3 up() const { return transformDirection({0, 1, 0}); }
    Vec3 forward() const { return transformDirection({0, 0, 1}); }

    void translate(Vec3 delta) { setLocalPosition(localPosition_ + delta); }
    /// Rotates by `degrees` about the local axes (z, x, y order as for Euler angles).
    void rotate(Vec3 degrees);

    SceneObject& object() const { return owner_; }
    /// Bumped whenever this transform or an ancestor changes; lets caches (layout, physics) detect motion.
    unsigned long long revision() const;

    /// Marks the world cache of this subtree stale (called by the hierarchy when parents change).
    void invalidate();

    static Quat eulerToQuat(Vec3 degrees);
    static Vec3 quatToEuler(Quat q);

private:
    SceneObject& owner_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    mutable Mat4 world_{1.f};
    mutable bool worldDirty_ = true;
    unsigned long long revision_ = 0;
};

} // namespace lt
