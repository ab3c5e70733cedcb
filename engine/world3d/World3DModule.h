#pragma once
// The 3D drawing module in one call: meshes, lights, lines, particles and camera pictures.
namespace lt {
class Engine;
/// Registers the 3D drawing types (they draw through the scene render pass).
void installWorld3DModule(Engine& engine);
} // namespace lt
