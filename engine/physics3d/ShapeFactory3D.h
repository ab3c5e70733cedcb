#pragma once
// Internal: Bullet shapes for the colliders, with margins that keep small shapes their true size.
// Every factory returns nullptr for shapes without volume, which are then left out.
#include "engine/core/Math.h"

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace lt {

std::unique_ptr<btCollisionShape> makeBoxShape(Vec3 halfExtents);
std::unique_ptr<btCollisionShape> makeSphereShape(float radius);
std::unique_ptr<btCollisionShape> makeHullShape(const std::vector<Vec3>& points);

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat fromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

} // namespace lt
