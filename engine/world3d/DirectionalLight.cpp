/*
 * Registers the light with the render settings while it is enabled.
 */
#include "engine/world3d/DirectionalLight.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/world3d/RenderSettings.h"

namespace lt {

void DirectionalLight::onEnable() { RenderSettings::of(engine()).addLight(this); }
void DirectionalLight::onDisable() {
    // The settings may be absent here.
    if (auto* s = engine().service<RenderSettings>()) s->removeLight(this);
}
// Forward (0, 0, 1) gives (0, 0, -1).
Vec3 DirectionalLight::towardsLight() const { return -glm::normalize(transform().forward()); }

} // namespace lt
