/*
 * Draws an outline round a UI graphic in two steps. modifyMesh passes the mesh and the width to
 * SMPRules::OutlineMesh, and modifyMaterial selects the outline program and hands it the colour
 * and the same width. The fragment stage then combines glyph and ring in a single pass.
 */
#include "games/RedeZuZid/SMPTextOutline.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/SceneRenderer.h"
#include "engine/ui/Graphic.h"
#include "games/RedeZuZid/SMPRules.h"

#include <utility>
#include <vector>

namespace RedeZuZid {
namespace {

// The ring is the largest coverage found on two circles of 16 samples, one at the full width and
// one at half of it. inside() zeroes samples beyond the rectangle in v_uv1, which keeps
// neighbouring glyphs of a shared texture out of the ring. The outline is premultiplied and laid
// under the fill: where fill.a is 0.25, 0.75 of it shows.
constexpr const char* kOutlineFragment = R"(
in vec2 v_uv;
in vec4 v_color;
in vec4 v_uv1;
uniform sampler2D u_texture;
uniform vec4 u_params[4];
out vec4 o_color;
float inside(vec2 uv) {
    vec2 a = step(v_uv1.xy, uv) * step(uv, v_uv1.zw);
    return a.x * a.y;
}
float coverage(vec2 uv) { return texture(u_texture, uv).a * inside(uv); }
void main() {
    vec2 texel = 1.0 / vec2(textureSize(u_texture, 0));
    float w = u_params[1].x;
    float ring = 0.0;
    for (int i = 0; i < 16; ++i) {
        float a = 6.2831853 * float(i) / 16.0;
        ring = max(ring, coverage(v_uv + vec2(cos(a), sin(a)) * w * texel));
        ring = max(ring, coverage(v_uv + vec2(cos(a), sin(a)) * w * 0.5 * texel));
    }
    vec4 fill = texture(u_texture, v_uv) * v_color * inside(v_uv);
    vec4 oc = u_params[0];
    vec4 outline = vec4(oc.rgb * oc.a, oc.a) * ring * v_color.a;
    o_color = fill + outline * (1.0 - fill.a);
}
)";

// One program per renderer, made when first needed.
lt::ShaderId shaderFor(lt::Renderer& renderer) {
    // The list outlives the components, so outlines drawn by the same renderer share one program.
    static std::vector<std::pair<lt::Renderer*, lt::ShaderId>> made;
    for (auto& [r, id] : made)
        if (r == &renderer) return id;
    const lt::ShaderId id = renderer.createShader(SMPTextOutline::Shader());
    made.emplace_back(&renderer, id);
    return id;
}

} // namespace

const lt::ShaderSource& SMPTextOutline::Shader() {
    static const lt::ShaderSource s{"SMPTextOutline", lt::spriteVertexStage(), kOutlineFragment};
    return s;
}

void SMPTextOutline::describe(lt::TypeBuilder<SMPTextOutline>& t) {
    t.field("outlineColor", &SMPTextOutline::outlineColor).field("outlineWidth", &SMPTextOutline::outlineWidth);
}

void SMPTextOutline::onEnable() {
    if (!object().getComponent<lt::Graphic>()) {
        lt::logger().error("No Graphic Component !");
        return;
    }
    if (auto* scene = engine().service<lt::SceneRenderer>()) shader_ = shaderFor(scene->renderer());
    refresh();
}

void SMPTextOutline::OutlineColor(lt::Color c) {
    outlineColor = c;
    if (object().getComponent<lt::Graphic>()) refresh();
}

void SMPTextOutline::OutlineWidth(float w) {
    outlineWidth = w;
    if (object().getComponent<lt::Graphic>()) refresh();
}

void SMPTextOutline::modifyMesh(lt::MeshBuilder& mesh, const lt::Graphic&) { SMPRules::OutlineMesh(mesh, outlineWidth); }

void SMPTextOutline::modifyMaterial(lt::Material& material, const lt::Graphic&) {
    // kSpriteShader also marks a program not yet resolved: if onEnable found no SceneRenderer, the
    // lookup is repeated here, and the sprite shader serves until it succeeds.
    if (shader_ == lt::kSpriteShader)
        if (auto* scene = engine().service<lt::SceneRenderer>()) shader_ = shaderFor(scene->renderer());
    material.shader = shader_;
    material.params.values[0] = lt::Vec4(outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a);
    material.params.values[1] = lt::Vec4(outlineWidth, 0, 0, 0);
}

} // namespace RedeZuZid
