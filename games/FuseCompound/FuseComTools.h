#pragma once
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneCamera.h"

namespace CompoundBigWatermelon::FuseComTools {

/// The world point under `screenPos` at the depth of `refTran` as `refCamera` sees it.
inline lt::Vec3 ScreenPosToWorldPos(const lt::Transform& refTran, const lt::SceneCamera& refCamera, lt::Vec2 screenPos) {
    const float z = refCamera.worldToScreenPoint(refTran.position()).z;
    return refCamera.screenToWorldPoint(lt::Vec3(screenPos, z));
}

} // namespace CompoundBigWatermelon::FuseComTools
