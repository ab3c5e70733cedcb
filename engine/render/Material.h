#pragma once
// How a run of triangles is shaded: texture, shader, blending, depth and a few shader parameters.
// Triangles whose materials compare equal (and share view and clip) are drawn in one call.
#include "engine/assets/Texture.h"

#include <array>
#include <cstdint>

namespace lt {

enum class BlendMode : std::uint8_t {
    Alpha,    ///< source over destination (premultiplied colours, see GlRenderer)
    Additive, ///< adds the source, scaled by its alpha
    Opaque,   ///< replaces the destination
};

/// Index of a shader program known to the renderer; kSpriteShader is built in, more come from
/// Renderer::createShader. A lit 3D shader takes a new id and the same Material.
using ShaderId = std::uint16_t;
inline constexpr ShaderId kSpriteShader = 0;

/// Values handed to the shader as `uniform vec4 u_params[4]` (e.g. an outline colour and width).
struct ShaderParams {
    std::array<Vec4, 4> values{Vec4(0), Vec4(0), Vec4(0), Vec4(0)};
    bool operator==(const ShaderParams& o) const { return values == o.values; }
};

struct Material {
    TexturePtr texture; ///< null draws with plain white, so vertex colour alone shows
    ShaderId shader = kSpriteShader;
    BlendMode blend = BlendMode::Alpha;
    bool depthTest = false;
    bool depthWrite = false;
    ShaderParams params;

    /// The default material over `texture`.
    static Material textured(TexturePtr texture) {
        Material m;
        m.texture = std::move(texture);
        return m;
    }

    bool operator==(const Material& o) const {
        return texture == o.texture && shader == o.shader && blend == o.blend && depthTest == o.depthTest &&
               depthWrite == o.depthWrite && params == o.params;
    }
};

} // namespace lt
