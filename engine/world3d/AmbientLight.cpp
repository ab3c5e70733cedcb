/*
 * Hands the colour over once, at the moment of enabling.
 */
#include "engine/world3d/AmbientLight.h"

#include "engine/world3d/RenderSettings.h"

namespace lt {

void AmbientLight::onEnable() { RenderSettings::of(engine()).ambientLight = color; }

} // namespace lt
