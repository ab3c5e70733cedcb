/*
 * Passes scene builds on to the package system, or answers nullopt once it has been detached.
 */
#include "engine/packages/PackageSceneSource.h"

#include "engine/packages/PackageSystem.h"

namespace lt {

std::optional<bool> PackageSceneSource::build(Engine&, const std::string& name, Scene& scene, std::string& error) {
    if (!system_) return std::nullopt;
    return system_->buildScene(name, scene, error);
}

} // namespace lt
