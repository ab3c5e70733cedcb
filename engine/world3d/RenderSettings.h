#pragma once
// Scene-wide lighting of the engine's 3D meshes: an ambient colour and one directional light (the first
// enabled DirectionalLight). Lit meshes take their colour as albedo x (ambient + light x max(0, n.l)),
// each channel capped at the albedo's alpha. Made on first use through RenderSettings::of(engine).
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

#include <utility>
#include <vector>

namespace lt {

class DirectionalLight;
class Engine;

class RenderSettings {
public:
    /// The engine's settings; created and owned by the engine on first use.
    static RenderSettings& of(Engine& engine);

    Color ambientLight{0.35f, 0.35f, 0.38f, 1};

    void addLight(DirectionalLight* light);
    void removeLight(DirectionalLight* light);
    /// The light that shines this frame, or nullptr (ambient only).
    DirectionalLight* sun() const;

    /// Values for the lit shader: [0] direction towards the light, [1] its colour x intensity, [2] ambient.
    ShaderParams litParams() const;
    /// The lit shader on `renderer`, compiled the first time it is asked for there.
    ShaderId litShader(Renderer& renderer);

private:
    std::vector<DirectionalLight*> lights_;
    std::vector<std::pair<Renderer*, ShaderId>> shaders_;
};

/// The lit mesh shader's GLSL (normals come in a_uv1.xyz).
ShaderSource litShaderSource();

} // namespace lt
