/*
 * Adds this module's components to an engine's type registry under fixed names, doing nothing when
 * they are already there.
 */
#include "engine/world3d/RegisterWorld3DTypes.h"

#include "engine/core/Engine.h"
#include "engine/world3d/AmbientLight.h"
#include "engine/world3d/CameraTexture.h"
#include "engine/world3d/DirectionalLight.h"
#include "engine/world3d/LineRenderer.h"
#include "engine/world3d/MeshFilter.h"
#include "engine/world3d/MeshRenderer.h"
#include "engine/world3d/ParticleSystem.h"

namespace lt {

void registerWorld3DTypes(Engine& engine) {
    TypeRegistry& t = engine.types();
    // MeshRenderer stands for the whole batch: once that name is found, none of the types below is
    // added.
    if (t.find("MeshRenderer")) return;
    t.add<MeshFilter>("MeshFilter");
    t.add<MeshRenderer>("MeshRenderer");
    t.add<DirectionalLight>("DirectionalLight");
    t.add<AmbientLight>("AmbientLight");
    t.add<LineRenderer>("LineRenderer");
    t.add<ParticleSystem>("ParticleSystem");
    t.add<CameraTexture>("CameraTexture");
}

} // namespace lt
