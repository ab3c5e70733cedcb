#pragma once
// The 3D drawing module: meshes, lights, lines, particles and camera pictures for scene documents.
namespace lt {

class Engine;

/// Registers MeshFilter, MeshRenderer, DirectionalLight, AmbientLight, LineRenderer, ParticleSystem and
/// CameraTexture by their type names (once; later calls change nothing).
void registerWorld3DTypes(Engine& engine);

} // namespace lt
