#pragma once
// A per-draw colour remap for pictures made of primaries: every pixel splits into a grey part (its smallest
// channel) and the excesses of red, green and blue above it. The grey part and the green excess stay; the
// red excess becomes that much of a chosen red and the blue excess that much of a chosen blue. With red
// (1,0,0) and blue (0,0,1) the remap is the identity, and white, black and greys never change whatever is
// chosen; anti-aliased edges between two flat colours move with their two sides. The map is linear in the
// pixel, so it is applied to premultiplied colour as it is to straight colour.
//
// It is a shader of its own, not a flag of the sprite shader: draws that do not ask for it go through the
// sprite program untouched.
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace lt {

/// The remapping sprite shader (the sprite vertex stage; u_params[0] = red, u_params[1] = blue).
const ShaderSource& primaryRemapShader();
/// The parameters of a remap to `red` and `blue` (their alpha is ignored).
ShaderParams primaryRemapParams(const Color& red, const Color& blue);
/// What the shader does to one premultiplied colour (or an opaque straight one), each channel clamped to
/// 0..alpha.
Color remapPrimaries(const Color& c, const Color& red, const Color& blue);

} // namespace lt
