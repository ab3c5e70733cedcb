#pragma once
// Registers the scene render pass's components (Camera, SpriteRenderer) under their document names.
namespace lt {
class Engine;
void registerSceneTypes(Engine& engine);
} // namespace lt
