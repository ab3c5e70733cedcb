/*
 * Keeps the lighting that lit meshes of one engine share and hands it to their shader. of finds or
 * creates the engine's instance; litShader and litParams then give a material its program and the
 * values it reads from u_params, so the slots filled here and the GLSL below must change together.
 * lights_ holds plain pointers that sun dereferences, so a light must be removed before it is
 * destroyed.
 */
#include "engine/world3d/RenderSettings.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/world3d/DirectionalLight.h"

#include <algorithm>

namespace lt {

RenderSettings& RenderSettings::of(Engine& engine) {
    if (auto* s = engine.service<RenderSettings>()) return *s;
    return engine.ownService(std::make_shared<RenderSettings>());
}

void RenderSettings::addLight(DirectionalLight* light) {
    if (std::find(lights_.begin(), lights_.end(), light) == lights_.end()) lights_.push_back(light);
}
void RenderSettings::removeLight(DirectionalLight* light) { std::erase(lights_, light); }

DirectionalLight* RenderSettings::sun() const {
    // The earliest added light that is enabled wins; removing one and adding it again sends it to
    // the back.
    for (DirectionalLight* l : lights_)
        if (l->alive() && l->isActiveAndEnabled()) return l;
    return nullptr;
}

ShaderParams RenderSettings::litParams() const {
    ShaderParams p;
    if (const DirectionalLight* l = sun()) {
        p.values[0] = Vec4(l->towardsLight(), 0);
        p.values[1] = Vec4(l->color.r, l->color.g, l->color.b, 1) * l->intensity;
    }
    p.values[2] = Vec4(ambientLight.r, ambientLight.g, ambientLight.b, 1);
    return p;
}

ShaderId RenderSettings::litShader(Renderer& renderer) {
    // An id is used only with the renderer that created it, so the cache pairs the two.
    for (const auto& [r, id] : shaders_)
        if (r == &renderer) return id;
    const ShaderId id = renderer.createShader(litShaderSource());
    shaders_.emplace_back(&renderer, id);
    return id;
}

ShaderSource litShaderSource() {
    ShaderSource s;
    s.name = "lit";
    s.vertex = R"(
in vec3 a_position;
in vec2 a_uv;
in vec4 a_color;
in vec4 a_uv1;
uniform mat4 u_viewProj;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_normal;
void main() {
    v_uv = a_uv;
    v_color = vec4(a_color.rgb * a_color.a, a_color.a);
    v_normal = a_uv1.xyz;
    gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";
    // Vertex colours arrive multiplied by alpha, so light may raise a channel only up to alpha:
    // 0.4 under light 2 at alpha 0.5 gives 0.5, not 0.8.
    s.fragment = R"(
in vec2 v_uv;
in vec4 v_color;
in vec3 v_normal;
uniform sampler2D u_texture;
uniform vec4 u_params[4];
out vec4 o_color;
void main() {
    vec4 albedo = texture(u_texture, v_uv) * v_color;
    vec3 n = normalize(v_normal);
    vec3 light = u_params[2].rgb + u_params[1].rgb * max(dot(n, u_params[0].xyz), 0.0);
    o_color = vec4(min(albedo.rgb * light, vec3(albedo.a)), albedo.a);
}
)";
    return s;
}

} // namespace lt
