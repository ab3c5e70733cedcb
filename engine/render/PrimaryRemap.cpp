/*
 * The same colour arithmetic exists here twice, as a GLSL fragment stage and as the C++ function
 * remapPrimaries, so a change to one must be made in the other. primaryRemapParams fills the first
 * two parameter slots, which the fragment stage reads as the replacement red and blue.
 */
#include "engine/render/PrimaryRemap.h"

#include <algorithm>

namespace lt {
namespace {

constexpr const char* kFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform vec4 u_params[4];
out vec4 o_color;
void main() {
    vec4 c = texture(u_texture, v_uv) * v_color;
    float w = min(min(c.r, c.g), c.b);
    vec3 rgb = vec3(w) + (c.r - w) * u_params[0].rgb + vec3(0.0, c.g - w, 0.0) + (c.b - w) * u_params[1].rgb;
    o_color = vec4(clamp(rgb, 0.0, c.a), c.a);
}
)";

} // namespace

const ShaderSource& primaryRemapShader() {
    static const ShaderSource s{"primary remap", spriteVertexStage(), kFragment};
    return s;
}

ShaderParams primaryRemapParams(const Color& red, const Color& blue) {
    ShaderParams p;
    p.values[0] = Vec4(red.r, red.g, red.b, 1);
    p.values[1] = Vec4(blue.r, blue.g, blue.b, 1);
    return p;
}

Color remapPrimaries(const Color& c, const Color& red, const Color& blue) {
    // For c = (0.8, 0.2, 0.2, 1) and red = (0, 0, 1), w is 0.2 and er is 0.6, giving (0.2, 0.2,
    // 0.8, 1).
    const float w = std::min({c.r, c.g, c.b});
    const float er = c.r - w, eg = c.g - w, eb = c.b - w;
    auto channel = [&](float grey, float fromRed, float green, float fromBlue) {
        return std::clamp(grey + er * fromRed + green + eb * fromBlue, 0.f, c.a);
    };
    return {channel(w, red.r, 0, blue.r), channel(w, red.g, eg, blue.g), channel(w, red.b, 0, blue.b), c.a};
}

} // namespace lt
