/*
 * Turns local position, rotation and scale into world values through the parent chain. The local
 * setters end in invalidate(), which marks the whole subtree stale, and localToWorld() rebuilds a
 * matrix only when it is next read. World setters convert their value into the parent's space and
 * then go through the local setters.
 */
#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

namespace lt {

Quat Transform::eulerToQuat(Vec3 d) {
    const Vec3 r = glm::radians(d);
    // Applied z first, then x, then y (about fixed axes): q = qy * qx * qz.
    return glm::angleAxis(r.y, Vec3(0, 1, 0)) * glm::angleAxis(r.x, Vec3(1, 0, 0)) *
           glm::angleAxis(r.z, Vec3(0, 0, 1));
}

// Another triple may come back than was set, since x is extracted within -90 to 90 degrees: (100,
// 0, 0) returns as about (80, 180, 180).
Vec3 Transform::quatToEuler(Quat q) {
    const Mat4 m = glm::mat4_cast(q);
    float x, y, z;
    glm::extractEulerAngleYXZ(m, y, x, z);
    Vec3 deg = glm::degrees(Vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        if (deg[i] < 0) deg[i] += 360.f;
        // A tiny negative such as -0.000001 plus 360 rounds to 360 in float; this brings it back
        // to 0.
        if (deg[i] >= 360.f) deg[i] -= 360.f;
    }
    return deg;
}

// Does not stop at nodes that are already stale, so revision_ rises throughout the subtree on
// every change.
void Transform::invalidate() {
    worldDirty_ = true;
    ++revision_;
    for (std::size_t i = 0; i < owner_.childCount(); ++i) owner_.child(i)->transform().invalidate();
}

unsigned long long Transform::revision() const { return revision_; }

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    invalidate();
}
void Transform::setLocalRotation(Quat q) {
    localRotation_ = glm::normalize(q);
    invalidate();
}
void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    invalidate();
}
Vec3 Transform::localEulerAngles() const { return quatToEuler(localRotation_); }
void Transform::setLocalEulerAngles(Vec3 degrees) { setLocalRotation(eulerToQuat(degrees)); }

const Mat4& Transform::localToWorld() const {
    if (worldDirty_) {
        // Scale acts first, then rotation, then translation: with position (1, 0, 0) and scale 2,
        // the point (1, 0, 0) maps to (3, 0, 0).
        Mat4 local = glm::translate(Mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
                     glm::scale(Mat4(1.f), localScale_);
        world_ = owner_.parent() ? owner_.parent()->transform().localToWorld() * local : local;
        worldDirty_ = false;
    }
    return world_;
}

Mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }
Vec3 Transform::transformPoint(Vec3 p) const { return Vec3(localToWorld() * Vec4(p, 1.f)); }
Vec3 Transform::inverseTransformPoint(Vec3 p) const { return Vec3(worldToLocal() * Vec4(p, 1.f)); }
// Uses rotation only, so scale has no effect and the result has length 1; d must not be zero.
Vec3 Transform::transformDirection(Vec3 d) const { return glm::normalize(rotation() * d); }

Vec3 Transform::position() const { return Vec3(localToWorld()[3]); }

void Transform::setPosition(Vec3 world) {
    SceneObject* p = owner_.parent();
    // Example: under an unrotated parent at (10, 0, 0) with scale 2, world (14, 0, 0) becomes
    // local (2, 0, 0).
    setLocalPosition(p ? p->transform().inverseTransformPoint(world) : world);
}

Quat Transform::rotation() const {
    SceneObject* p = owner_.parent();
    return p ? p->transform().rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(Quat world) {
    SceneObject* p = owner_.parent();
    setLocalRotation(p ? glm::inverse(p->transform().rotation()) * world : world);
}

Vec3 Transform::eulerAngles() const { return quatToEuler(rotation()); }
void Transform::setEulerAngles(Vec3 degrees) { setRotation(eulerToQuat(degrees)); }

Vec3 Transform::lossyScale() const {
    SceneObject* p = owner_.parent();
    // Multiplies per axis and ignores rotations between levels, so it is only approximate when a
    // rotated child sits under a non-uniformly scaled parent.
    return p ? p->transform().lossyScale() * localScale_ : localScale_;
}

void Transform::rotate(Vec3 degrees) { setLocalRotation(localRotation_ * eulerToQuat(degrees)); }

} // namespace lt
