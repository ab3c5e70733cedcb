#pragma once
// Anti-aliased rendering of a picture given as a colour function of the plane. Pixel (i, j) covers the
// square [i, i+1) x [j, j+1) with y growing downwards; its value is the average of a regular grid of
// samples inside it, so an edge crossing a pixel gives a value in proportion to the area on each side and
// a pixel wholly inside one colour gets exactly that colour.
#include "engine/assets/Image.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <functional>

namespace lt::content {

/// A colour (straight alpha, components 0..1) at a point of the picture plane in pixel units.
using Shader = std::function<Color(double x, double y)>;

/// Renders `width` x `height` pixels with `samples` x `samples` samples per pixel (premultiplied average).
Image renderSupersampled(int width, int height, const Shader& shade, int samples = 4);

/// 0..1 to 0..255 with rounding; values outside are clamped.
std::uint8_t toByte(float v);

/// Straight-alpha "source over destination".
Color over(const Color& src, const Color& dst);

} // namespace lt::content
