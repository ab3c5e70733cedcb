/*
 * Adds the camera and sprite components to the engine's type registry once, taking a registered
 * "Camera" as proof of both.
 */
#include "engine/scene/RegisterSceneTypes.h"

#include "engine/core/Engine.h"
#include "engine/scene/SceneCamera.h"
#include "engine/scene/SpriteRenderer.h"

namespace lt {

void registerSceneTypes(Engine& engine) {
    TypeRegistry& t = engine.types();
    if (t.find("Camera")) return;
    t.add<SceneCamera>("Camera");
    t.add<SpriteRenderer>("SpriteRenderer");
}

} // namespace lt
