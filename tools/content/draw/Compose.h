#pragma once
// Layering of finished pictures: straight-alpha "over" of one RGBA picture onto another, and the Gaussian
// blur that soft shadows are made of.
#include "engine/assets/Image.h"
#include "engine/core/Math.h"

namespace lt::content {

/// Lays `src` over `dst` with its top-left corner at (x, y); parts outside `dst` are dropped.
void composite(Image& dst, const Image& src, int x = 0, int y = 0);

/// A copy of `image` whose alpha is blurred with a Gaussian of standard deviation `sigma` pixels (edges
/// read as transparent) and whose colour is `colour` with its alpha scaled by `opacity`.
Image shadowOf(const Image& image, double sigma, const Color& colour, float opacity);

/// Fills with a top-to-bottom blend of two colours, ordered-dithered so a gentle gradient shows no bands.
Image verticalGradient(int width, int height, const Color& top, const Color& bottom);

} // namespace lt::content
